// The failure table must change no result: the search guided by it is
// compared with plain backtracking.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "regex/engine.hpp"

namespace {

struct outcome {
    int result;
    long start, end;
    bool operator==(const outcome& o) const { return result == o.result && start == o.start && end == o.end; }
};

outcome recorded(const std::string& subject, int result)
{
    long start = group_start[0] ? group_start[0] - subject.c_str() : -1;
    long end = result == 1 ? group_end[0] - subject.c_str() : -1;
    return {result, start, end};
}

// With the scratch the search asks for (guided by the table), or without
// any (plain backtracking).
outcome search(const std::string& subject, int plain)
{
    if (plain)
        return recorded(subject, re_find(subject.c_str()));
    std::vector<unsigned char> scratch(re_scratch_size(subject.c_str()));
    return recorded(subject, re_find_with_scratch(subject.c_str(), scratch.data(), scratch.size()));
}

std::string random_pattern(std::mt19937& random)
{
    static const char* const tokens[] = {"a", "b", ".", "[ab]", "[^a]", "*", "+", "*", "$", "\\<", "\\>", "c"};
    std::string pattern = random() % 3 == 0 ? "^" : "";
    for (int n = 1 + static_cast<int>(random() % 8); n > 0; --n)
        pattern += tokens[random() % (sizeof tokens / sizeof *tokens)];
    return pattern;
}

TEST(FailureTable, AgreesWithPlainBacktrackingOnRandomPrograms)
{
    std::mt19937 random(20261222);
    int compared = 0;
    for (int i = 0; i < 6000; ++i) {
        std::string pattern = random_pattern(random);
        if (re_comp(pattern.c_str()) != nullptr)
            continue;
        for (int j = 0; j < 20; ++j) {
            std::string subject;
            for (int n = static_cast<int>(random() % 14); n > 0; --n)
                subject += "abc "[random() % 4];
            outcome plain = search(subject, 1);
            ASSERT_EQ(search(subject, 0), plain) << "'" << pattern << "' on '" << subject << "'";
            ++compared;
        }
    }
    EXPECT_GT(compared, 50000);
}

// Closures with long runs between them, against long subjects made of
// copies of the runs with a few bytes changed: the runs are found by the
// bit-parallel search (one word and several), by one test where the rest
// ends in '$', and byte by byte.
TEST(FailureTable, AgreesOnLongRunsBetweenClosures)
{
    std::mt19937 random(4711);
    static const char* const closures[] = {".*", ".*", "a*", "[ab]*", "[^b]*"};
    static const char* const items[] = {"a", "a", "b", "b", ".", "[ab]", "[^a]", "\\<", "c"};
    int compared = 0;
    for (int i = 0; i < 600; ++i) {
        // Plain backtracking takes the product of the closures' candidates:
        // searches from every start get one closure only.
        int count = 1 + static_cast<int>(random() % 3);
        std::string pattern = count == 1 && random() % 2 ? "" : "^";
        std::string copy; // bytes that the runs match, mostly
        for (int c = 0; c < count; ++c) {
            pattern += closures[random() % 5];
            int length = static_cast<int>(random() % 4 == 0 ? random() % 130 : random() % 12);
            for (int k = 0; k < length; ++k) {
                const char* item = items[random() % (sizeof items / sizeof *items - (random() % 4 ? 2 : 0))];
                pattern += item;
                std::string item_text = item;
                if (item_text == "a" || item_text == "b" || item_text == "c")
                    copy += item_text;
                else if (item_text == "[^a]")
                    copy += "bc"[random() % 2];
                else if (item_text != "\\<")
                    copy += "ab"[random() % 2];
            }
        }
        if (random() % 2)
            pattern += "$";
        if (re_comp(pattern.c_str()) != nullptr)
            continue;
        for (int j = 0; j < 4; ++j) {
            std::string subject;
            while (subject.size() < 200 + random() % 400) {
                std::string part = copy;
                for (int changes = static_cast<int>(random() % 3); changes > 0 && !part.empty(); --changes)
                    part[random() % part.size()] = "abc"[random() % 3];
                subject += part + std::string(random() % 3, "ab"[random() % 2]);
            }
            outcome plain = search(subject, 1);
            ASSERT_EQ(search(subject, 0), plain) << "'" << pattern << "' on '" << subject << "'";
            ++compared;
        }
    }
    EXPECT_GT(compared, 1500);
}

// 1 when the run of single-character items `run` matches subject at t.
bool run_matches_at(const std::string& run, const std::string& subject, std::size_t t)
{
    if (t + run.size() > subject.size())
        return false;
    for (std::size_t i = 0; i < run.size(); ++i)
        if (run[i] != '.' && run[i] != subject[t + i])
            return false;
    return true;
}

// The bit-parallel search steps only the words that may hold tails: runs
// of one word, a word's length and several words, against subjects whose
// tails grow across words and die there, every match found from the end
// down to the start, as comparing finds them.
TEST(FailureTable, RunSearchFindsEveryMatchWhereverTheTailsReach)
{
    std::mt19937 random(1312);
    std::vector<run_word> scratch(run_search_words(RUN_SEARCH_MAX_ITEMS));
    int found = 0;
    for (std::size_t length : {1, 2, 31, 32, 33, 63, 64, 65, 96, 127, 128, 129, 200, 256})
        for (int shape = 0; shape < 12; ++shape) {
            // "ab" repeated with a few '.' and stray letters: tails that
            // keep matching and long ones that break at the stray letter.
            std::string run;
            for (std::size_t i = 0; i < length; ++i)
                run += random() % 9 == 0 ? '.' : random() % 40 == 0 ? "abc"[random() % 3] : "ab"[i % 2];
            std::string subject;
            while (subject.size() < 3 * length + 300) {
                std::string part = run;
                for (char& c : part)
                    if (c == '.')
                        c = "ab"[random() % 2];
                if (random() % 2)
                    part[random() % part.size()] = "abc"[random() % 3];
                subject += part.substr(random() % 3 == 0 ? random() % part.size() : 0) + (random() % 2 ? "a" : "");
            }
            ASSERT_EQ(re_comp(run.c_str()), nullptr) << run;
            subject_start = subject.c_str();
            run_search search;
            run_search_begin(&search, compiled_pattern, length, scratch.data());
            std::size_t from = subject.size();
            for (std::size_t t = subject.size(); t-- > 0;) {
                if (!run_matches_at(run, subject, t))
                    continue;
                ASSERT_EQ(run_search_find(&search, from), t + 1) << run << " on " << subject;
                from = t;
                ++found;
            }
            EXPECT_EQ(run_search_find(&search, from), 0u) << run << " on " << subject;
        }
    EXPECT_GT(found, 500);
}

std::string stars_pattern(int stars, char last)
{
    std::string pattern = "^";
    for (int i = 1; i < stars; ++i)
        pattern += ".*a";
    return pattern + ".*" + last + "$";
}

TEST(FailureTable, AgreesOnPathologicalPrograms)
{
    for (int stars : {2, 3, 4, 5})
        for (int length : {0, 1, 7, 20, 28}) {
            for (char last : {'a', 'b'}) {
                ASSERT_EQ(re_comp(stars_pattern(stars, last).c_str()), nullptr);
                std::string subject(static_cast<std::size_t>(length), 'a');
                EXPECT_EQ(search(subject, 0), search(subject, 1)) << stars << " stars, " << length;
            }
        }
    ASSERT_EQ(re_comp("a*a*a*a*a*b"), nullptr);
    std::string run(30, 'a');
    EXPECT_EQ(search(run, 0), search(run, 1));
}

TEST(FailureTable, LongSubjectsAreSearchedByTheTable)
{
    std::string host(100000, 'a');
    ASSERT_EQ(re_comp(stars_pattern(125, 'b').c_str()), nullptr);
    EXPECT_EQ(search(host, 0).result, 0);
    ASSERT_EQ(re_comp(stars_pattern(125, 'a').c_str()), nullptr);
    EXPECT_EQ(search(host, 0), (outcome{1, 0, 100000}));
    // A long run between two closures, and the same run anchored at the end.
    std::string run(247, 'a');
    ASSERT_EQ(re_comp(("^.*" + run + "b.*$").c_str()), nullptr);
    EXPECT_EQ(search(host, 0).result, 0);
    EXPECT_EQ(search(host + "b", 0), (outcome{1, 0, 100001}));
    ASSERT_EQ(re_comp(("^.*" + run + "b$").c_str()), nullptr);
    EXPECT_EQ(search(host, 0).result, 0);
    EXPECT_EQ(search(host + "b", 0), (outcome{1, 0, 100001}));
}

// A run with a character the subject lacks is never searched for; the
// same programs on subjects that hold the character, once or often, at
// the start, the end or in between.
TEST(FailureTable, AgreesWhereTheSubjectLacksACharacterOfARun)
{
    std::string run(247, 'a');
    const std::string patterns[] = {
        "^.*b" + run + ".*$", "^.*" + run + "b.*$", "^.*.b.*$", "^a.*b.*a$", "^.*b.*c.*$",
        "a*ab*c", "[ab]*b.*c", "^.*\\<b" + run + ".*$", "b.*a*$",
    };
    const std::string subjects[] = {
        std::string(600, 'a'), "b" + std::string(600, 'a'), std::string(600, 'a') + "b",
        std::string(300, 'a') + "b" + std::string(300, 'a'), std::string(300, 'a') + "cb" + std::string(300, 'a'),
        "b" + std::string(300, 'a') + "c" + std::string(300, 'a'), "", "c",
    };
    for (const std::string& pattern : patterns) {
        ASSERT_EQ(re_comp(pattern.c_str()), nullptr) << pattern;
        for (const std::string& subject : subjects)
            EXPECT_EQ(search(subject, 0), search(subject, 1)) << "'" << pattern << "' on " << subject.size() << " bytes";
    }
}

// The item of the program's closure number n (from 0).
const unsigned char* closure_item(int n)
{
    const unsigned char* op = compiled_pattern;
    for (; *op != OP_END; op += instruction_size(op))
        if (*op == OP_CLOSURE && n-- == 0)
            return op + 1;
    return nullptr;
}

// The table's answer for a closure entered at one position: the highest
// candidate of its run from which the rest of the program succeeds, or none.
TEST(FailureTable, NamesTheHighestCandidateWhoseRestSucceeds)
{
    struct {
        const char* pattern;
        const char* subject;
        int closure;
        long entry;
        long candidate; // -1: the closure fails there
    } cases[] = {
        {"^.*b", "abab", 0, 0, 3},      // '.': one number for every entry
        {"^.*b", "abab", 0, 3, 3},
        {"^.*b", "aaaa", 0, 0, -1},
        {"a*ab", "aaab", 0, 0, 2},      // a row of bits
        {"a*ab", "aaab", 0, 1, 2},
        {"a*ab", "aaab", 0, 3, -1},     // the run is empty and the rest fails
        {"a*ab", "aaba", 0, 3, -1},     // the run reaches the terminator
        {"^a*a$", "aaa", 0, 0, 2},      // a rest with '$': one position
        {"[ab]*b.*c", "abbac", 0, 0, 2}, // the next closure's entries bound the rest
        {"[ab]*b.*c", "abbac", 1, 3, 4},
        {"[ab]*b.*c", "abbab", 0, 0, -1},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(re_comp(c.pattern), nullptr) << c.pattern;
        std::vector<unsigned char> scratch(re_scratch_size(c.subject));
        subject_start = c.subject;
        begin_failure_table(scratch.data(), scratch.size());
        ASSERT_TRUE(failure_table_ready()) << c.pattern;
        const char* q = closure_candidate(c.subject + c.entry, closure_item(c.closure));
        end_failure_table();
        EXPECT_EQ(q == nullptr ? -1 : q - c.subject, c.candidate)
            << "'" << c.pattern << "' on '" << c.subject << "', closure " << c.closure << " at " << c.entry;
    }
}

TEST(FailureTable, ScratchIsAskedOnlyWhenTheSearchCanEnterAClosure)
{
    struct {
        const char* pattern;
        const char* subject;
        bool needed;
    } cases[] = {
        {"^web.*x.*$", "web1", true},
        {"^web.*x.*$", "db1", false},   // fails before the closure
        {"^web$", "web", false},        // no closure
        {"\\(a\\)b.*", "ab", false},    // a group: plain backtracking
        {"a.*b.*", "xyz", true},         // not anchored: any start may reach it
        {"^web.*\\.org$", "web1.org", true},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(re_comp(c.pattern), nullptr) << c.pattern;
        EXPECT_EQ(re_scratch_size(c.subject) > 0, c.needed) << c.pattern << " on " << c.subject;
    }
    // A row of bits per closure over other items than '.', one bit per position.
    ASSERT_EQ(re_comp("^a*b*$"), nullptr);
    EXPECT_GE(re_scratch_size(std::string(100000, 'a').c_str()), 2 * 12501u);
}

TEST(FailureTable, ScratchTooSmallMeansPlainBacktrackingAndNothingWrittenOutside)
{
    std::string host = std::string(5000, 'a') + "b" + std::string(4998, 'a') + "c";
    ASSERT_EQ(re_comp("^a*b[ab]*a*c$"), nullptr);
    std::size_t size = re_scratch_size(host.c_str());
    ASSERT_GT(size, 2 * 1251u);
    const unsigned char SENTINEL = 0xA5;
    outcome plain = search(host, 1);
    EXPECT_EQ(plain, (outcome{1, 0, 10000}));
    for (std::size_t given : {std::size_t{0}, std::size_t{5}, size - 1, size}) {
        std::vector<unsigned char> scratch(size + 64, SENTINEL);
        outcome guided = recorded(host, re_find_with_scratch(host.c_str(), scratch.data() + 1, given));
        EXPECT_EQ(guided, plain) << given;
        EXPECT_EQ(scratch[0], SENTINEL) << given;
        for (std::size_t i = given + 1; i < scratch.size(); ++i)
            ASSERT_EQ(scratch[i], SENTINEL) << "written at " << i - 1 << " of " << given;
    }
    EXPECT_EQ(recorded(host, re_find_with_scratch(host.c_str(), nullptr, size)), plain);
}

} // namespace
