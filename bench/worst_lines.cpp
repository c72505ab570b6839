// A search for the Host lines that take host pattern matching longest:
// random lines of '*', '?' and two letters (at most 250 bytes, as a Host
// line holds), then changes to the slowest ones kept while they are slower
// still. Each line is timed in this process (the fastest of three runs of
// host_matches_pattern against the host); the slowest lines are printed,
// one a line, slowest first, after their time in ns and a tab, for
// bench/worst_case.sh to count by callgrind.
//
// worst_lines [LENGTH [UNIT [SEED [TRIES [SHOWN]]]]]: the host is UNIT
// ("a") repeated to LENGTH (100000) bytes; TRIES (5000) random lines, as
// many changes; the SHOWN (8) slowest printed.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/host_pattern.hpp"

namespace {

const std::size_t LONGEST_PATTERN = 250;

std::mt19937 random_source;

std::size_t below(std::size_t n)
{
    return n == 0 ? 0 : random_source() % n;
}

// A run between stars: mostly the host's letter, with a few '?' and
// another letter (a run the host cannot hold) at random places.
std::string random_run(std::size_t length, char letter, char other)
{
    std::string run(length, letter);
    int kind = static_cast<int>(below(4));
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t roll = below(100);
        if (kind == 1 && roll < 30)
            run[i] = '?';
        else if (kind == 2 && roll < 3)
            run[i] = other;
        else if (kind == 3 && roll < 10)
            run[i] = below(2) ? other : '?';
    }
    if (kind != 1 && below(2))
        run[below(length)] = other;
    return run;
}

// A line the prefix and suffix tests let through to the engine for a host
// of `letter`s: a prefix and a suffix of the letter or '?', and between
// them runs after stars, a few long ones or many short ones.
std::string random_line(char letter, char other)
{
    std::string line;
    for (std::size_t n = below(3) == 0 ? below(4) : 0; n > 0; --n)
        line += below(3) ? letter : '?';
    std::size_t stars = 1 + (below(2) ? below(4) : below(125));
    std::size_t room = LONGEST_PATTERN - line.size() - 2;
    for (std::size_t s = 0; s < stars && line.size() + 2 < LONGEST_PATTERN; ++s) {
        line += '*';
        std::size_t left = LONGEST_PATTERN - 1 - line.size();
        std::size_t length = std::min(left, below(2) ? room / stars : below(left + 1));
        line += random_run(length, letter, other);
    }
    if (line.size() < LONGEST_PATTERN && below(2))
        line += '*';
    return line;
}

// The line with one byte replaced, inserted or taken out.
std::string changed(std::string line, char letter, char other)
{
    static const char choices[] = {'*', '?', 'a', 'b'};
    char byte = choices[below(4)];
    byte = byte == 'a' ? letter : byte == 'b' ? other : byte;
    std::size_t at = below(line.size());
    switch (below(3)) {
    case 0:
        if (!line.empty())
            line[at] = byte;
        break;
    case 1:
        if (line.size() < LONGEST_PATTERN)
            line.insert(at, 1, byte);
        break;
    default:
        if (line.size() > 1)
            line.erase(at, 1);
        break;
    }
    return line;
}

long long now_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The fastest of three matches of the line against the host, in ns.
long long cost(const std::string& host, const std::string& line)
{
    long long best = -1;
    for (int i = 0; i < 3; ++i) {
        long long start = now_ns();
        host_matches_pattern(host.c_str(), line.c_str());
        long long spent = now_ns() - start;
        if (best < 0 || spent < best)
            best = spent;
    }
    return best;
}

struct timed {
    long long ns;
    std::string line;
    bool operator<(const timed& o) const { return ns > o.ns || (ns == o.ns && line < o.line); }
};

} // namespace

int main(int argc, char** argv)
{
    std::size_t length = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    std::string unit = argc > 2 ? argv[2] : "a";
    random_source.seed(argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 26);
    int tries = argc > 4 ? std::atoi(argv[4]) : 5000;
    std::size_t shown = argc > 5 ? std::strtoul(argv[5], nullptr, 10) : 8;
    if (unit.empty())
        unit = "a";
    std::string host;
    while (host.size() < length)
        host += unit[host.size() % unit.size()];
    // The host's first letter, and another of the unit (or one it lacks).
    char letter = unit[0];
    char other = letter == 'b' ? 'a' : 'b';
    for (char c : unit)
        if (c != letter) {
            other = c;
            break;
        }

    std::set<timed> slowest; // the slowest lines met, at most 4 x shown
    std::set<std::string> seen;
    auto consider = [&](const std::string& line) {
        if (line.empty() || !seen.insert(line).second)
            return;
        slowest.insert({cost(host, line), line});
        while (slowest.size() > 4 * shown)
            slowest.erase(std::prev(slowest.end()));
    };
    for (int i = 0; i < tries; ++i)
        consider(random_line(letter, other));
    for (int i = 0; i < tries; ++i) {
        auto pick = slowest.begin();
        std::advance(pick, static_cast<long>(below(std::min(slowest.size(), shown))));
        consider(changed(pick->line, letter, other));
    }
    // The slowest again, timed afresh, so one lucky run does not decide.
    std::vector<timed> final;
    for (const timed& t : slowest)
        final.push_back({cost(host, t.line), t.line});
    std::sort(final.begin(), final.end());
    for (std::size_t i = 0; i < final.size() && i < shown; ++i)
        std::printf("%lld\t%s\n", final[i].ns, final[i].line.c_str());
    return 0;
}
