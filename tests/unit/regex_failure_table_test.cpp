// The failure table must change no result: the search guided by it is
// compared with plain backtracking.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fake_platform.hpp"
#include "regex/engine.hpp"

namespace {

struct outcome {
    int result;
    long start, end;
    bool operator==(const outcome& o) const { return result == o.result && start == o.start && end == o.end; }
};

outcome search(const std::string& subject, int plain)
{
    plain_search = plain;
    int result = re_find(subject.c_str());
    plain_search = 0;
    long start = group_start[0] ? group_start[0] - subject.c_str() : -1;
    long end = result == 1 ? group_end[0] - subject.c_str() : -1;
    return {result, start, end};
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
    fake::reset();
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
    EXPECT_EQ(fake::live_blocks, 0);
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

TEST(FailureTable, LongSubjectsUseTheHeapAndFallBackWithoutIt)
{
    fake::reset();
    std::string host(100000, 'a');
    ASSERT_EQ(re_comp(stars_pattern(125, 'b').c_str()), nullptr);
    EXPECT_EQ(search(host, 0).result, 0);
    EXPECT_EQ(fake::live_blocks, 0);

    ASSERT_EQ(re_comp(stars_pattern(125, 'a').c_str()), nullptr);
    EXPECT_EQ(search(host, 0), (outcome{1, 0, 100000}));
    EXPECT_EQ(fake::live_blocks, 0);

    // Without heap the search backtracks plainly, with the same result.
    fake::allocations_left = 0;
    ASSERT_EQ(re_comp(stars_pattern(3, 'b').c_str()), nullptr);
    std::string shorter(2000, 'a');
    EXPECT_EQ(search(shorter, 0), (outcome{0, -1, -1}));
    EXPECT_EQ(fake::live_blocks, 0);
}

} // namespace
