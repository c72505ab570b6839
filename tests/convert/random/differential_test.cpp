// Random OpenSSH configurations against OpenSSH's own ssh -G: the
// converter with the front end, and the lint's claims about OpenSSH
// (differential.cpp says what counts as equal, warned or silent).
//
// A fixed seed runs by default. The environment changes the run:
//   VORN_RANDOM_SEED=N|clock  the seed (clock: from the time, printed)
//   VORN_RANDOM_FILES=N       how many files (VORN_RANDOM_FIRST=I: from the I-th)
//   VORN_RANDOM_HOST=NAME     that host alone in each file (empty: none, the
//                             checks of the file alone)
//   VORN_RANDOM_SECONDS=S     files until S seconds have passed, instead
//   VORN_RANDOM_JOBS=N        processes at a time (4)
//   VORN_RANDOM_SHRINK=N      runs spent shrinking each kind's first
//                             finding (0: the file as generated)
//   VORN_RANDOM_WRITE=DIR     each case's files under DIR/I, as HOME (for
//                             HOME=DIR/I ssh -G -F DIR/I/.ssh/config HOST)
//   VORN_RANDOM_SHOW=1        each case and every verdict on standard error
//                             (with VORN_RANDOM_JOBS=1 in order)
// The figures line is printed in every run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include "convert/corpus_support.hpp"
#include "convert/random/differential.hpp"
#include "support/run_program.hpp"

namespace {

const std::uint64_t FIXED_SEED = 24;
const long FIXED_FILES = 240;

long setting(const char* name, long otherwise)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atol(value) : otherwise;
}

std::uint64_t chosen_seed()
{
    const char* value = std::getenv("VORN_RANDOM_SEED");
    if (value == nullptr || *value == '\0')
        return FIXED_SEED;
    if (std::string(value) == "clock")
        return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007u;
    return std::strtoull(value, nullptr, 10);
}

std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\t' ? "\\t" : std::string(1, c);
    return out;
}

std::string unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

std::string serialized(const figures& f)
{
    std::ostringstream out;
    out << f.files << ' ' << f.pairs << ' ' << f.equal << ' ' << f.warned << ' ' << f.silent << ' ' << f.rejected
        << ' ' << f.host_lines << ' ' << f.lines_agree << ' ' << f.lines_warned << ' ' << f.lines_claimed << ' '
        << f.lines_silent << ' '
        << f.false_claims << ' ' << f.clean_files << ' ' << f.clean_files_warned << '\n';
    for (const finding& x : f.findings)
        out << x.file << '\t' << escaped(x.kind) << '\t' << escaped(x.host) << '\t' << escaped(x.detail) << '\n';
    return out.str();
}

figures parsed(const std::string& text)
{
    figures f;
    std::istringstream in(text);
    in >> f.files >> f.pairs >> f.equal >> f.warned >> f.silent >> f.rejected >> f.host_lines >> f.lines_agree >>
        f.lines_warned >> f.lines_claimed >> f.lines_silent >> f.false_claims >> f.clean_files >> f.clean_files_warned;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');)
            fields.push_back(field);
        fields.resize(4);
        f.findings.push_back({unescaped(fields[1]), unescaped(fields[2]), unescaped(fields[3]),
                              std::atol(fields[0].c_str())});
    }
    return f;
}

// Runs work(0) ... work(count - 1) in `jobs` processes at a time; returns
// what each wrote.
template <class work_type>
std::vector<std::string> in_processes(long count, long jobs, const work_type& work)
{
    temp_dir results;
    std::vector<pid_t> children;
    std::cout.flush();
    std::cerr.flush();
    for (long j = 0; j < jobs && j < count; ++j) {
        pid_t child = fork();
        if (child == 0) {
            for (long i = j; i < count; i += jobs)
                results.write(std::to_string(i), work(i));
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i)
        out.push_back(read_file(results.path + "/" + std::to_string(i)));
    return out;
}

figures run_files(std::uint64_t seed, long first, long count, long jobs, const std::string& ssh)
{
    figures total;
    std::vector<std::string> parts = in_processes(count, jobs, [&](long i) {
        random_case c = generate_case(seed, first + i);
        if (const char* host = std::getenv("VORN_RANDOM_HOST"))
            c.hosts = *host != '\0' ? std::vector<std::string>{host} : std::vector<std::string>{};
        if (std::getenv("VORN_RANDOM_SHOW") != nullptr)
            std::cerr << "case " << first + i << ":\n" << shown_case(c);
        if (const char* dir = std::getenv("VORN_RANDOM_WRITE"))
            write_case(c, std::string(dir) + "/" + std::to_string(first + i));
        figures f = run_case(c, ssh);
        for (finding& x : f.findings)
            x.file = first + i;
        return serialized(f);
    });
    for (const std::string& part : parts)
        add_figures(total, parsed(part));
    return total;
}

std::string figures_text(std::uint64_t seed, const figures& f)
{
    std::ostringstream out;
    out << "random differential, seed " << seed << ": " << f.files << " files, " << f.pairs << " pairs: " << f.equal
        << " equal, " << f.warned << " warned, " << f.silent << " silent (" << f.rejected
        << " pairs where ssh -G rejects the file)\n"
        << "  lint: " << f.host_lines << " Host lines for a host: " << f.lines_agree << " agree, " << f.lines_warned
        << " differ with a warning (" << f.lines_claimed << " saying OpenSSH decides otherwise), "
        << f.lines_silent << " differ silently; " << f.false_claims
        << " claims about OpenSSH wrong or missing by ssh -G\n"
        << "  conversions without a warning: " << f.clean_files << ", of which " << f.clean_files_warned
        << " draw a warning from vorncfg --all\n";
    return out.str();
}

TEST(ConvertRandom, ConverterAndLintAgreeWithOpenSsh)
{
    std::string ssh = find_openssh();
    ASSERT_FALSE(ssh.empty()) << "OpenSSH's ssh is not on PATH: tools/prerequisites.sh ssh installs it";
    std::uint64_t seed = chosen_seed();
    long jobs = std::max(1L, setting("VORN_RANDOM_JOBS", 4));
    long seconds = setting("VORN_RANDOM_SECONDS", 0);
    long first = setting("VORN_RANDOM_FIRST", 0);
    figures total;
    if (seconds > 0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (long next = first; std::chrono::steady_clock::now() < end; next += jobs * 8)
            add_figures(total, run_files(seed, next, jobs * 8, jobs, ssh));
    } else {
        total = run_files(seed, first, setting("VORN_RANDOM_FILES", FIXED_FILES), jobs, ssh);
    }
    std::cout << figures_text(seed, total);

    // Each kind of finding once, its first case shrunk.
    std::map<std::string, long> counts;
    std::vector<finding> firsts;
    for (const finding& x : total.findings)
        if (counts[x.kind]++ == 0)
            firsts.push_back(x);
    long budget = setting("VORN_RANDOM_SHRINK", 150);
    std::vector<std::string> shrunk = in_processes(static_cast<long>(firsts.size()), jobs, [&](long i) {
        const finding& x = firsts[static_cast<std::size_t>(i)];
        random_case c = generate_case(seed, x.file);
        return shown_case(budget > 0 ? shrink_case(c, ssh, x.kind, x.host, static_cast<int>(budget)) : c);
    });
    std::ostringstream report;
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        const finding& x = firsts[i];
        report << counts[x.kind] << " x " << x.kind << "\n  first: VORN_RANDOM_SEED=" << seed
               << " VORN_RANDOM_FIRST=" << x.file << " VORN_RANDOM_FILES=1 VORN_RANDOM_HOST='" << x.host << "'\n  "
               << x.detail << "\n  shrunk (" << HOME_MARK << " is HOME):\n"
               << shrunk[i];
    }
    EXPECT_TRUE(total.findings.empty()) << figures_text(seed, total) << report.str();
}

} // namespace
