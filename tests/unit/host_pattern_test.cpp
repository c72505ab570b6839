#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/host_pattern.hpp"
#include "support/fake_platform.hpp"

namespace {

TEST(HostPattern, Cases)
{
    struct {
        const char* pattern;
        std::vector<const char*> matching;
        std::vector<const char*> others;
    } cases[] = {
        {"*", {"", "a", "web1", "*"}, {}},
        {"**", {"", "a", "web1"}, {}},
        {"srv?", {"srv1", "srv?"}, {"srv", "srv12"}},
        {"lab", {"lab"}, {"lab2", "mylab", "LAB"}},
        {"*lab*", {"lab", "mylab2"}, {"la", "xlaxb"}},
        {"a.b", {"a.b"}, {"axb"}},
        {"[ab]", {"[ab]"}, {"a", "b"}},
        {"a+b", {"a+b"}, {"aab", "ab"}},
        {"^a$", {"^a$"}, {"a"}},
        {"a\\b", {"a\\b"}, {"ab", "a\\\\b"}},
        {"SRV*", {"SRV1"}, {"srv1"}},
        {"a(b)", {"a(b)"}, {"ab"}},
        {"a|b", {"a|b"}, {"a", "b"}},
        {"x\\(", {"x\\("}, {"x"}},
        {"\xE1*", {"\xE1x"}, {"ax"}},
    };
    for (const auto& c : cases) {
        fake::reset();
        for (const char* host : c.matching)
            EXPECT_EQ(host_matches_pattern(host, c.pattern), 1) << c.pattern << " vs " << host;
        for (const char* host : c.others)
            EXPECT_EQ(host_matches_pattern(host, c.pattern), 0) << c.pattern << " vs " << host;
        EXPECT_EQ(fake::live_blocks, 0) << c.pattern;
        EXPECT_EQ(fake::err, "");
    }
}

TEST(HostPattern, NoHeapMeansNoMatch)
{
    fake::reset();
    fake::allocations_left = 0;
    EXPECT_EQ(host_matches_pattern("a", "*"), 0);
    EXPECT_EQ(fake::err, "");
}

TEST(HostPattern, ScratchIsTakenOnlyWhenTheSearchEntersAClosure)
{
    struct {
        const char* pattern;
        const char* host;
        int found;
        long blocks; // heap blocks taken: the translation, then the scratch
    } cases[] = {
        {"web*1*", "web1", 1, 2},
        {"web*1*", "db1", 0, 0},  // ruled out before it is translated
        {"web1", "web1", 1, 1},   // no '*'
        {"we?1*", "web1", 1, 2},
        {"w*", "db1", 0, 0},
        {"*.org", "a.org", 1, 2},
    };
    for (const auto& c : cases) {
        fake::reset();
        fake::allocations_left = 10;
        EXPECT_EQ(host_matches_pattern(c.host, c.pattern), c.found) << c.pattern << " vs " << c.host;
        EXPECT_EQ(10 - fake::allocations_left, c.blocks) << c.pattern << " vs " << c.host;
        EXPECT_EQ(fake::live_blocks, 0);
    }
}

TEST(HostPattern, WithoutHeapForTheScratchTheSearchBacktracksPlainly)
{
    std::string host = std::string(3000, 'a') + ".example.org";
    struct {
        const char* pattern;
        int found;
    } cases[] = {{"*a*.example.*", 1}, {"*a*b*", 0}, {"*.org", 1}, {"a*a?*.example.or?", 1}, {"*a.*z*", 0}};
    for (const auto& c : cases) {
        fake::reset();
        EXPECT_EQ(host_matches_pattern(host.c_str(), c.pattern), c.found) << c.pattern;
        EXPECT_EQ(fake::live_blocks, 0);
        fake::allocations_left = 1; // the translation only
        EXPECT_EQ(host_matches_pattern(host.c_str(), c.pattern), c.found) << c.pattern;
        EXPECT_EQ(fake::allocations_left, 0);
        EXPECT_EQ(fake::live_blocks, 0);
        EXPECT_EQ(fake::err, "");
    }
    fake::reset();
}

// The prefilter rules a pattern out by its bytes at fixed places: before
// the first '*' from the host's start, after the last '*' from its end.
// Whatever it lets through the engine decides; that it never rules out a
// match the exhaustive test below shows.
TEST(HostPattern, PrefilterComparesTheFixedBytesAtBothEnds)
{
    struct {
        const char* pattern;
        const char* host;
        int may_match;
    } cases[] = {
        {"db?-41", "db1-99999", 0},   // a byte after the '?'
        {"db?-41", "db1-42", 0},
        {"db?-99999", "db1-99999", 1},
        {"db?-4?", "db1-4", 0},       // a '?' at the host's end
        {"web-1-*", "web-2-x", 0},
        {"web-1-*", "web-1-", 1},
        {"*.org", "a.com", 0},        // the tail
        {"*.org", "a.org", 1},
        {"*.o?g", "a.oxg", 1},
        {"a*.org", "b.org", 0},
        {"ab*b", "ab", 0},            // the tail needs a byte the head took
        {"a*a", "a", 0},
        {"a*a", "aa", 1},
        {"a*b*c", "axxc", 1},         // the middle is the engine's
        {"?*", "", 0},
        {"*?", "", 0},
        {"*?", "a", 1},
        {"*", "", 1},
        {"abc", "ab", 0},
        {"ab", "abc", 0},
    };
    for (const auto& c : cases) {
        std::string pattern = c.pattern;
        EXPECT_EQ(host_may_match(c.host, pattern.data(), pattern.size()), c.may_match) << c.pattern << " vs " << c.host;
    }
    // The pattern is the given bytes, not the text up to a terminator.
    EXPECT_EQ(host_may_match("ab", "abc", 2), 1);
    EXPECT_EQ(host_may_match("b", "*bc", 2), 1);
}

TEST(HostPattern, PatternTooLongForTheProgramIsReportedAndMatchesNothing)
{
    fake::reset();
    std::string pattern(600, 'a'); // 1,203 bytes of program: more than it can hold
    EXPECT_EQ(host_matches_pattern(pattern.c_str(), pattern.c_str()), 0);
    EXPECT_EQ(fake::err, "re_comp: Regular expression too long\n");
    EXPECT_EQ(fake::live_blocks, 0);
}

std::string repeated(const std::string& text, std::size_t count)
{
    std::string out;
    while (count-- > 0)
        out += text;
    return out;
}

// The slowest shapes found against long host names: a run with a byte the
// host lacks, a run that must be looked for, many stars.
TEST(HostPattern, TheSlowestShapesAgainstLongHosts)
{
    const std::string as(100000, 'a'), abs = repeated("ab", 50000);
    const std::string a_b_a = std::string(50000, 'a') + "b" + std::string(50000, 'a');
    const std::string bb_abs = "bb" + abs, abs_bb = abs + "bb";
    const std::string run(247, 'a');
    struct {
        std::string pattern;
        const std::string* host;
        int matches;
    } cases[] = {
        {"*b" + run + "*", &as, 0},
        {"*b" + run + "*", &a_b_a, 1},
        {"*b" + run + "*", &abs, 0},
        {"*" + run + "b*", &as, 0},
        {"*" + run + "b*", &a_b_a, 1},
        {repeated("*a", 125), &as, 1},
        {repeated("*a", 125), &abs, 0}, // the host ends in 'b'
        {repeated("*a", 124) + "*b", &abs, 1},
        {"*" + std::string(10, 'a') + "b" + std::string(110, 'a') + "b" + std::string(126, 'a') + "*", &abs, 0},
        {"*" + repeated("aa?", 80), &as, 1},
        {"*" + repeated("aa?", 80), &abs, 0},
        {"*" + repeated("ab", 120) + "*b", &abs, 1},
        {"*" + repeated("ab", 120) + "?b*", &abs, 1},
        {"*" + repeated("ab", 120) + "b*", &abs, 0},
        {"*?b*", &as, 0},
        {"*?b*", &a_b_a, 1},
        // Tails of one word against 'ab's; tails of every word, the whole
        // run never there (its first bytes changed), at the host's start
        // only, or at its end only.
        {"*" + std::string(91, 'a') + "b" + std::string(156, 'a') + "*", &abs, 0},
        {"*" + std::string(91, 'a') + "b" + std::string(156, 'a') + "*", &a_b_a, 1},
        {"*bb" + repeated("ab", 123) + "*", &abs, 0},
        {"*b" + repeated("ab", 123) + "*", &abs, 1},
        {"*bb" + repeated("ab", 123) + "*", &bb_abs, 1},
        {"*" + repeated("ab", 123) + "bb*", &abs_bb, 1},
        {"*" + repeated("ab", 123) + "bb*", &bb_abs, 0},
    };
    fake::reset();
    for (const auto& c : cases)
        EXPECT_EQ(host_matches_pattern(c.host->c_str(), c.pattern.c_str()), c.matches)
            << c.pattern.size() << "-byte pattern " << c.pattern.substr(0, 40) << " against " << c.host->substr(0, 8) << "...";
    EXPECT_EQ(fake::err, "");
    EXPECT_EQ(fake::live_blocks, 0);
}

// A wildcard matcher too small to be wrong.
bool wildcard(const char* pattern, const char* host)
{
    if (*pattern == '\0')
        return *host == '\0';
    if (*pattern == '*')
        return wildcard(pattern + 1, host) || (*host != '\0' && wildcard(pattern, host + 1));
    if (*host == '\0')
        return false;
    return (*pattern == '?' || *pattern == *host) && wildcard(pattern + 1, host + 1);
}

void all_texts(const std::string& alphabet, std::size_t max_length, std::vector<std::string>& out)
{
    out = {""};
    for (std::size_t begin = 0; out.size() > begin && out.back().size() < max_length;) {
        std::size_t end = out.size();
        for (std::size_t i = begin; i < end; ++i)
            for (char c : alphabet)
                out.push_back(out[i] + c);
        begin = end;
    }
}

TEST(HostPattern, AgreesWithAPlainWildcardMatcherExhaustively)
{
    std::vector<std::string> patterns, hosts;
    all_texts("a*?.\\[^", 4, patterns);
    all_texts("ab.\\[", 4, hosts);
    fake::reset();
    long checked = 0;
    for (const auto& p : patterns) {
        if (p.empty())
            continue;
        for (const auto& h : hosts) {
            ASSERT_EQ(host_matches_pattern(h.c_str(), p.c_str()), wildcard(p.c_str(), h.c_str()) ? 1 : 0)
                << "pattern '" << p << "' host '" << h << "'";
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000000);
    EXPECT_EQ(fake::err, "");
}

} // namespace
