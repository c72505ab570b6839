#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regex/engine.hpp"

namespace {

struct span {
    int start, end; // byte offsets into the subject; -1 for null
};

struct match_case {
    std::string pattern;
    std::string subject;
    int result;
    span match;               // meaningful when result is 1
    std::vector<span> groups; // groups 1, 2, ... that the case checks
};

int offset(const char* position, const std::string& subject)
{
    return position == nullptr ? -1 : static_cast<int>(position - subject.c_str());
}

void check(const std::vector<match_case>& cases)
{
    for (const auto& c : cases) {
        ASSERT_EQ(re_comp(c.pattern.c_str()), nullptr) << c.pattern;
        std::string subject = c.subject;
        int result = re_find(subject.c_str());
        std::string label = "'" + c.pattern + "' on '" + c.subject + "'";
        EXPECT_EQ(result, c.result) << label;
        EXPECT_EQ(subject_start, subject.c_str()) << label;
        if (result != 1) {
            EXPECT_EQ(group_start[0], nullptr) << label;
            continue;
        }
        EXPECT_EQ(offset(group_start[0], subject), c.match.start) << label;
        EXPECT_EQ(offset(group_end[0], subject), c.match.end) << label;
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            EXPECT_EQ(offset(group_start[g + 1], subject), c.groups[g].start) << label << " group " << g + 1;
            EXPECT_EQ(offset(group_end[g + 1], subject), c.groups[g].end) << label << " group " << g + 1;
        }
    }
}

TEST(Matcher, EmptySubjectAndAnchors)
{
    check({
        {"x*", "", 0, {}, {}},
        {".*", "", 0, {}, {}},
        {"^x*", "", 1, {0, 0}, {}},
        {"^", "", 1, {0, 0}, {}},
        {"^.*$", "", 1, {0, 0}, {}},
        {"x*", "abc", 1, {0, 0}, {}},
        {"x*", "xxa", 1, {0, 2}, {}},
        {"$", "", 0, {}, {}},
        {"$", "abc", 0, {}, {}},
        {"x*$", "abc", 0, {}, {}},
        {"c$", "abc", 1, {2, 3}, {}},
        {"^abc$", "abc", 1, {0, 3}, {}},
        {"^abc$", "abcd", 0, {}, {}},
        {"^abc$", "xabc", 0, {}, {}},
        {"^abc", "xabc", 0, {}, {}},
        {"b", "abc", 1, {1, 2}, {}},
        {"z", "abc", 0, {}, {}},
        {"ab", "aab", 1, {1, 3}, {}},
        {"abc", "ababc", 1, {2, 5}, {}},
        {"A", "a", 0, {}, {}},
    });
}

TEST(Matcher, GreedyClosuresGiveBackOneByteAtATime)
{
    check({
        {"a*b", "aaab", 1, {0, 4}, {}},
        {".*c", "abcbc", 1, {0, 5}, {}},
        {"\\(a*\\)\\(a*\\)", "aaa", 1, {0, 3}, {{0, 3}, {3, 3}}},
        {"ab*c", "ac", 1, {0, 2}, {}},
        {"a+", "baaa", 1, {1, 4}, {}},
        {"[ab]+c", "xbabc", 1, {1, 5}, {}},
        {"^.*b.*$", "abab", 1, {0, 4}, {}},
    });
}

TEST(Matcher, TerminatorIsNeverConsumed)
{
    check({
        {"a.", "a", 0, {}, {}},
        {"a[^b]", "a", 0, {}, {}},
        {"a[^b]", "ac", 1, {0, 2}, {}},
        {"[^a]*", "bc", 1, {0, 2}, {}},
        {"a[^b]*$", "a", 1, {0, 1}, {}},
    });
}

TEST(Matcher, ClassesSeeSevenBitsAndCharactersEight)
{
    check({
        {"[a]", "\xE1", 1, {0, 1}, {}},
        {"a", "\xE1", 0, {}, {}},
        {"\xE1", "a\xE1", 1, {1, 2}, {}},
        {"[^a]", "\xE1", 0, {}, {}},
    });
}

TEST(Matcher, WordBoundaries)
{
    check({
        {"\\<foo\\>", "a foo b", 1, {2, 5}, {}},
        {"\\<foo\\>", "foo", 1, {0, 3}, {}},
        {"\\<foo\\>", "afoo b", 0, {}, {}},
        {"\\<foo\\>", "foo_bar", 0, {}, {}},
        {"o\\>", "foo", 1, {2, 3}, {}},
        {"\\<", "  x", 1, {2, 2}, {}},
        {"\\<", "", 0, {}, {}},
        {"\\<", "\x80x", 1, {1, 1}, {}},
        {"\\<", "\xC1", 1, {0, 0}, {}},
        {"\\>", "ab ", 1, {2, 2}, {}},
        {"\\>", "ab", 0, {}, {}},
    });
}

TEST(Matcher, References)
{
    check({
        {"\\(a*\\)b\\1", "aabaa", 1, {0, 5}, {{0, 2}}},
        {"\\(a*\\)b\\1", "b", 1, {0, 1}, {{0, 0}}},
        {"\\(a\\)\\(b\\)\\2\\1", "xabba", 1, {1, 5}, {{1, 2}, {2, 3}}},
        {"\\(a\\)\\1", "ab", 0, {}, {}},
        {"\\(.*\\)c\\1", "abcab", 1, {0, 5}, {{0, 2}}},
        {"\\(a\\)\\1", "a", 0, {}, {}},
    });
}

TEST(Matcher, ReferenceToAnOpenGroupReadsNoEndOfAnEarlierSearch)
{
    // Leave an end for group 1 far into one subject ...
    std::string first = "zzzzzzzzab";
    ASSERT_EQ(re_comp("\\(z*\\)"), nullptr);
    ASSERT_EQ(re_find(first.c_str()), 1);
    ASSERT_EQ(group_end[1], first.c_str() + 8);

    // ... then refer to the still-open group 1 in another: it matches empty.
    ASSERT_EQ(re_comp("\\(a\\(b\\1\\)\\)"), nullptr);
    std::string second = "ab";
    EXPECT_EQ(re_find(second.c_str()), 1);
    EXPECT_EQ(group_start[0], second.c_str());
    EXPECT_EQ(group_end[0], second.c_str() + 2);
    EXPECT_EQ(group_end[1], second.c_str() + 2);
}

TEST(Matcher, ReferenceToAnOpenGroupUsesAnEndOfTheSameSearch)
{
    // The first path closes group 1 at 3 and fails on 'b'. Every later
    // try of the inner reference compares the bytes up to that end, so no
    // attempt matches; were the end ignored, [0, 4) would.
    ASSERT_EQ(re_comp("\\(a*\\(\\1\\)\\)ab"), nullptr);
    std::string subject = "aaab";
    EXPECT_EQ(re_find(subject.c_str()), 0);
}

TEST(Matcher, FailedCompileMatchesNothing)
{
    ASSERT_EQ(re_comp("abc"), nullptr);
    EXPECT_NE(re_comp("\\("), nullptr);
    EXPECT_EQ(re_find("abc"), 0);
    EXPECT_EQ(group_start[0], nullptr);
}

TEST(Matcher, DeepestProgramIsSearched)
{
    std::string dots;
    for (int i = 0; i < 341; ++i)
        dots += ".*";
    ASSERT_EQ(re_comp(dots.c_str()), nullptr);
    std::string subject(300, 'q');
    std::vector<unsigned char> scratch(re_scratch_size(subject.c_str()));
    ASSERT_FALSE(scratch.empty());
    EXPECT_EQ(re_find_with_scratch(subject.c_str(), scratch.data(), scratch.size()), 1); // by the table
    EXPECT_EQ(group_end[0], subject.c_str() + 300);
    EXPECT_EQ(re_find(subject.c_str()), 1); // backtracking plainly
    EXPECT_EQ(group_end[0], subject.c_str() + 300);

    std::string stars;
    for (int i = 0; i < 255; ++i)
        stars += "a*";
    ASSERT_EQ(re_comp(("^" + stars + "$").c_str()), nullptr);
    std::string as(40, 'a');
    EXPECT_EQ(re_find(as.c_str()), 1);
}

// The fault counter never goes back by itself: the fixture resets the
// engine before and after, so no other test sees a count.
class MatcherFaults : public ::testing::Test {
protected:
    void SetUp() override { reset_regex_engine(); }
    void TearDown() override { reset_regex_engine(); }
};

TEST_F(MatcherFaults, UnrunnableInstructionsCountAndTurnMatchesIntoMinusOne)
{
    ASSERT_EQ(re_comp("b"), nullptr);
    compiled_pattern[0] = OP_CLOSURE; // a closure around OP_END cannot run
    compiled_pattern[1] = OP_END;
    compiled_pattern[2] = OP_END;
    EXPECT_EQ(re_find("ab"), 0);
    EXPECT_EQ(match_fault_count, 2);
    unsigned char scratch[256]; // no table for such a closure: the same faults
    EXPECT_EQ(re_find_with_scratch("ab", scratch, sizeof scratch), 0);
    EXPECT_EQ(match_fault_count, 4);

    compiled_pattern[0] = 12;
    compiled_pattern[1] = OP_END;
    EXPECT_EQ(re_find("xyz"), 0);
    EXPECT_EQ(match_fault_count, 7);

    ASSERT_EQ(re_comp("y"), nullptr);
    EXPECT_EQ(re_find("xyz"), -1);
    EXPECT_EQ(group_start[0], nullptr);

    match_fault_count = 0xFFFE;
    compiled_pattern[0] = 200;
    re_find("abc");
    EXPECT_EQ(match_fault_count, 0xFFFF);
}

TEST_F(MatcherFaults, ResetClearsTheCountAndTheProgram)
{
    match_fault_count = 3;
    ASSERT_EQ(re_comp("b"), nullptr);
    reset_regex_engine();
    EXPECT_EQ(match_fault_count, 0);
    EXPECT_EQ(re_find("abc"), 0);
    EXPECT_NE(re_comp(""), nullptr); // no previous program either
}

} // namespace
