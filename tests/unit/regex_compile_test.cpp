#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "regex/engine.hpp"

namespace {

// The program up to and including its final OP_END, as hex bytes.
std::string program_hex()
{
    std::string hex;
    const unsigned char* p = compiled_pattern;
    for (;;) {
        unsigned char op = *p;
        int size = 1;
        if (op == OP_CHAR || op == OP_GROUP_OPEN || op == OP_GROUP_CLOSE || op == OP_REFERENCE)
            size = 2;
        else if (op == OP_CLASS)
            size = 1 + CLASS_SET_SIZE;
        else if (op == OP_CLOSURE)
            size = 1 + (p[1] == OP_CLASS ? 1 + CLASS_SET_SIZE : p[1] == OP_CHAR ? 2 : 1) + 1;
        for (int i = 0; i < size; ++i) {
            char byte[4];
            snprintf(byte, sizeof byte, "%s%02X", hex.empty() ? "" : " ", p[i]);
            hex += byte;
        }
        if (op == OP_END)
            return hex;
        p += size;
    }
}

std::string repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// A class's 16 set bytes as hex, from the members listed.
std::string set_hex(const std::string& members, bool inverted = false)
{
    unsigned char set[16] = {};
    for (unsigned char k : members)
        set[(k & 0x78) >> 3] |= static_cast<unsigned char>(1 << (k & 7));
    std::string hex;
    for (unsigned char b : set) {
        char byte[4];
        snprintf(byte, sizeof byte, " %02X", inverted ? b ^ 0xFF : b);
        hex += byte;
    }
    return hex;
}

struct compile_case {
    std::string pattern;
    std::string program; // hex, or empty when the compile fails
    const char* message; // null on success
};

void check(const std::vector<compile_case>& cases)
{
    for (const auto& c : cases) {
        const char* message = re_comp(c.pattern.c_str());
        if (c.message == nullptr) {
            EXPECT_EQ(message, nullptr) << c.pattern << ": " << message;
            EXPECT_EQ(program_hex(), c.program) << c.pattern;
            EXPECT_EQ(pattern_valid, 1) << c.pattern;
        } else {
            ASSERT_NE(message, nullptr) << c.pattern;
            EXPECT_STREQ(message, c.message) << c.pattern;
            EXPECT_EQ(compiled_pattern[0], OP_END) << c.pattern;
            EXPECT_EQ(pattern_valid, 0) << c.pattern;
        }
        for (int i = 0; i < CLASS_SET_SIZE; ++i)
            EXPECT_EQ(class_bits[i], 0) << c.pattern;
    }
}

TEST(PatternCompiler, CompiledExamples)
{
    check({
        {"x", "01 78 00", nullptr},
        {"ab*", "01 61 0B 01 62 00 00", nullptr},
        {"ab+", "01 61 01 62 0B 01 62 00 00", nullptr},
        {"a**", "0B 01 61 00 00", nullptr},
        {"^a.*$", "04 01 61 0B 02 00 05 00", nullptr},
        {"a$b", "01 61 01 24 01 62 00", nullptr},
        {"[a-c]", "03 00 00 00 00 00 00 00 00 00 00 00 00 0E 00 00 00 00", nullptr},
        {"[^a]", "03 FF FF FF FF FF FF FF FF FF FF FF FF FD FF FF FF 00", nullptr},
        {"[a-c]*", "0B 03" + set_hex("abc") + " 00 00", nullptr},
        {"\\(a\\)\\1", "06 01 01 61 07 01 0A 01 00", nullptr},
        {"\\<a\\>", "08 01 61 09 00", nullptr},
        {"\\t\\.", "01 09 01 2E 00", nullptr},
    });
}

TEST(PatternCompiler, RepeatOperators)
{
    check({
        {"a*+", "0B 01 61 00 00", nullptr},
        {"a**+", "0B 01 61 00 00", nullptr},
        {"a+*", "01 61 0B 01 61 00 00", nullptr},
        {"a++", "01 61 0B 01 61 00 00", nullptr},
        {".+", "02 0B 02 00 00", nullptr},
        {"[ab]+", "03" + set_hex("ab") + " 0B 03" + set_hex("ab") + " 00 00", nullptr},
        {"\\(a*\\)", "06 01 0B 01 61 00 07 01 00", nullptr},
        {"a^*", "01 61 0B 01 5E 00 00", nullptr},
        {"a$*", "01 61 0B 01 24 00 00", nullptr},
        {"*a", "", "Empty closure"},
        {"+a", "", "Empty closure"},
        {"^*", "", "Illegal closure"},
        {"\\(*", "", "Illegal closure"},
        {"\\(a\\)*", "", "Illegal closure"},
        {"\\<*", "", "Illegal closure"},
        {"a\\>*", "", "Illegal closure"},
        {"\\(a\\)\\1*", "", "Illegal closure"},
    });
    re_comp("[ab]+");
    EXPECT_EQ(program_hex().size(), 37u * 3 - 1);
}

TEST(PatternCompiler, AnchorsAndLiterals)
{
    check({
        {"a^b", "01 61 01 5E 01 62 00", nullptr},
        {"^", "04 00", nullptr},
        {"$", "05 00", nullptr},
        {"^^", "04 01 5E 00", nullptr},
        {"\\(^a\\)", "06 01 01 5E 01 61 07 01 00", nullptr},
        {"a|b", "01 61 01 7C 01 62 00", nullptr},
        {"]{", "01 5D 01 7B 00", nullptr},
        {"\xE1", "01 E1 00", nullptr},
    });
}

TEST(PatternCompiler, Classes)
{
    check({
        {"[-]", "", "Missing ]"},
        {"[abc", "", "Missing ]"},
        {"[-]]", "03" + set_hex("-]") + " 00", nullptr},
        {"[]a]", "03" + set_hex("]a") + " 00", nullptr},
        {"[^]]", "03" + set_hex("]", true) + " 00", nullptr},
        {"[a-]", "03" + set_hex("a-") + " 00", nullptr},
        {"[z-a]", "03" + set_hex("z") + " 00", nullptr},
        {"[a-c-e]", "03" + set_hex("abcde") + " 00", nullptr},
        {"[--/]", "03" + set_hex("-./") + " 00", nullptr},
        {"[a-\\]]", "03" + set_hex("a") + " 01 5D 00", nullptr},
        {"[\\t]", "03" + set_hex("t") + " 00", nullptr},
        {"[\\]]", "03" + set_hex("]") + " 00", nullptr},
        {"[\\\\]", "03" + set_hex("\\") + " 00", nullptr},
        {"[a\\-z]", "03" + set_hex("a-z") + " 00", nullptr},
        {"[\xE1]", "03" + set_hex("a") + " 00", nullptr},
        {"[^\x80]", "03" + set_hex(std::string(1, '\0'), true) + " 00", nullptr},
        {"[\x7E-\x81]", "03" + set_hex(std::string("\x7E\x7F\x80\x81", 4)) + " 00", nullptr},
    });
    // A class left open does not leak its members into the next compile.
    EXPECT_NE(re_comp("[abc"), nullptr);
    check({{"[x]", "03" + set_hex("x") + " 00", nullptr}});
}

TEST(PatternCompiler, Escapes)
{
    check({
        {"\\b\\n\\f\\r\\t", "01 08 01 0A 01 0C 01 0D 01 09 00", nullptr},
        {"\\0\\.\\*\\+\\[\\]\\^\\$\\\\", "01 30 01 2E 01 2A 01 2B 01 5B 01 5D 01 5E 01 24 01 5C 00", nullptr},
        {"\\\xE1", "01 E1 00", nullptr},
        {"a\\", "01 61 01 5C 00", nullptr},
        {"\\>", "09 00", nullptr},
        {"\\(\\<\\)", "06 01 08 07 01 00", nullptr},
        {"\\(a\\(b\\1\\)\\)", "06 01 01 61 06 02 01 62 0A 01 07 02 07 01 00", nullptr},
        {"\\(a\\)\\(b\\1\\)", "06 01 01 61 07 01 06 02 01 62 0A 01 07 02 00", nullptr},
    });
}

TEST(PatternCompiler, NineGroupsAreNumberedInOrder)
{
    std::string program;
    for (int n = 1; n <= 9; ++n)
        program += "06 0" + std::to_string(n) + " 01 61 07 0" + std::to_string(n) + " ";
    check({{repeat("\\(a\\)", 9), program + "00", nullptr}});
}

TEST(PatternCompiler, Messages)
{
    check({
        {repeat("\\(a\\)", 9) + "\\(", "", "Too many \\(\\) pairs"},
        {repeat("\\(", 10), "", "Too many \\(\\) pairs"},
        {"\\(\\)", "", "Null pattern inside \\(\\)"},
        {"\\)", "", "Unmatched \\)"},
        {"\\(a\\)\\)", "", "Unmatched \\)"},
        {"a\\(b", "", "Unmatched \\("},
        {"\\<\\>", "", "Null pattern inside \\<\\>"},
        {"\\(a\\1\\)", "", "Cyclical reference"},
        {"\\1", "", "Undetermined reference"},
        {"\\(a\\)\\2", "", "Undetermined reference"},
        {repeat("a", 511) + "b", "", "Regular expression too long"},
    });
}

TEST(PatternCompiler, CapacityCountsTheFinalEnd)
{
    std::string fits = repeat(".*", 341); // 341 x 3 bytes + OP_END = 1024
    EXPECT_EQ(re_comp(fits.c_str()), nullptr);
    EXPECT_EQ(program_hex().size(), 1024u * 3 - 1);
    EXPECT_STREQ(re_comp((fits + ".").c_str()), "Regular expression too long");
    EXPECT_STREQ(re_comp(repeat("a", 512).c_str()), "Regular expression too long");
    EXPECT_EQ(re_comp((repeat("a", 511) + ".").c_str()), nullptr);
    EXPECT_EQ(re_comp((repeat(".", 1006) + "[a]").c_str()), nullptr);
    EXPECT_STREQ(re_comp((repeat(".", 1007) + "[a]").c_str()), "Regular expression too long");
    EXPECT_EQ(re_comp((repeat(".", 987) + "[a]+").c_str()), nullptr);
    EXPECT_STREQ(re_comp((repeat(".", 988) + "[a]+").c_str()), "Regular expression too long");
    EXPECT_EQ(compiled_pattern[0], OP_END);
    for (int i = 0; i < CLASS_SET_SIZE; ++i)
        EXPECT_EQ(class_bits[i], 0);
}

TEST(PatternCompiler, EmptyPatternReusesOnlyAValidProgram)
{
    EXPECT_EQ(re_comp("ab"), nullptr);
    EXPECT_EQ(re_comp(""), nullptr);
    EXPECT_EQ(re_comp(nullptr), nullptr);
    EXPECT_EQ(program_hex(), "01 61 01 62 00");
    EXPECT_EQ(pattern_valid, 1);

    EXPECT_STREQ(re_comp("*"), "Empty closure");
    EXPECT_STREQ(re_comp(""), "No previous regular expression");
    EXPECT_STREQ(re_comp(nullptr), "No previous regular expression");
    EXPECT_EQ(compiled_pattern[0], OP_END);
    EXPECT_EQ(pattern_valid, 0);
}

TEST(PatternCompiler, WordEndFirstIgnoresAnEarlierProgram)
{
    EXPECT_EQ(re_comp("\\<x"), nullptr);
    check({{"\\>", "09 00", nullptr}});
}

} // namespace
