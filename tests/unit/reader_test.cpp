#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/reader.hpp"
#include "support/fake_platform.hpp"
#include "support/settings_summary.hpp"

namespace {

struct file_case {
    const char* name;
    std::string bytes;
    std::string settings; // settings_summary() after reading for host "h"
};

// Reads `bytes` as a configuration file for `host` on a fresh record, in
// blocks of `block` bytes.
std::string read_for(const std::string& bytes, const char* host = "h", std::size_t block = 7)
{
    reset_connection_settings();
    fake::reset();
    fake::block_size = block;
    fake::files["f.cfg"] = bytes;
    read_config_file("f.cfg", host);
    EXPECT_EQ(fake::open_files, 0);
    EXPECT_EQ(fake::out, "");
    return settings_summary();
}

const std::string L255 = "Term " + std::string(250, 'x');

TEST(ConfigReader, LinesTokensAndSections)
{
    const std::vector<file_case> cases = {
        {"basic", "Host h\nPort 22\n", "port='22'"},
        {"CR LF", "Host h\r\nPort 22\r\nUser u\r\n", "user='u' port='22'"},
        {"CR inside a token", "Host h\nPo\rrt 2\r2\n", "port='22'"},
        {"Ctrl-Z after the last LF", "Host h\nPort 22\n\x1AUser u\n", "port='22'"},
        {"Ctrl-Z mid-line", "Host h\nPort 22\nUser u\x1Ax\nTerm t\n", "user='u' port='22'"},
        {"last line without LF", "Host h\nUser x", "user='x'"},
        {"last line with LF", "Host h\nUser x\n", "user='x'"},
        {"no Host line", "Port 22\n", ""},
        {"settings before the first section", "Port 22\nHost h\nUser u\n", "user='u'"},
        {"later section closes the first", "Host h\nHost b\nPort 22\n", ""},
        {"Host without pattern keeps the section", "Host h\nHost\nPort 22\n", "port='22'"},
        {"Host without pattern keeps it closed", "Host b\nHost \t\nPort 22\n", ""},
        {"HOST and host", "HOST *\nPort 1\nhost *\nUser u\n", "user='u' port='1'"},
        {"Hosts is no section", "Host h\nHosts b\nPort 1\n", "port='1'"},
        {"third token ignored", "Host h\nPort 22 #note\n", "port='22'"},
        {"hash inside a value", "Host h\nPort #22\n", "port='#22'"},
        {"indented comment", "Host h\n  # Port 1\nPort 2\n", "port='2'"},
        {"single token", "Host h\nPort=22\nUser\n", ""},
        {"Host a b tests only a", "Host b h\nPort 1\n", ""},
        {"tabs, VT, FF are white space", "Host\th\n\vPort\f22\t\n", "port='22'"},
        {"high bytes are token bytes", "Host h\nUser \xA0\xFFu\x80\n", "user='\xA0\xFFu\x80'"},
        {"zero byte ends the text", std::string("Host h\nUser ab\0cd\nPort\0 1\n", 26), "user='ab'"},
        {"two matching sections", "Host h\nPort 1\nHost *\nPort 2\nUser u\n", "user='u' port='1'"},
        {"section applies only when it matches", "Host x*\nPort 1\nHost h*\nUser u\n", "user='u'"},
        {"255-byte line kept whole", "Host h\n" + L255 + "\n", "term='" + std::string(250, 'x') + "'"},
        {"256-byte line loses its last byte", "Host h\n" + L255 + "y\n", "term='" + std::string(250, 'x') + "'"},
        {"300-byte line, then the next line", "Host h\n" + L255 + std::string(45, 'z') + " Port 9\nPort 22\n",
         "port='22' term='" + std::string(250, 'x') + "'"},
        {"empty file", "", ""},
    };
    for (std::size_t block : {1, 7, 256, 65536})
        for (const auto& c : cases)
            EXPECT_EQ(read_for(c.bytes, "h", block), c.settings) << c.name << ", blocks of " << block;
}

// A read error ends the file; the line it cuts is dropped, never taken
// as a shorter value.
TEST(ConfigReader, ReadErrorDropsTheLineInProgress)
{
    const std::string file = "Host h\nPort 22\nUser bobbybobby\nHostname far\n";
    struct {
        std::size_t error_at;
        const char* settings;
    } cases[] = {
        {0, ""},
        {10, ""},                                  // inside "Port 22"
        {15, "port='22'"},                         // right after its line feed
        {20, "port='22'"},                         // inside "bobbybobby"
        {30, "port='22'"},                         // before the user's line feed
        {31, "user='bobbybobby' port='22'"},
        {40, "user='bobbybobby' port='22'"},       // inside "far"
        {file.size(), "user='bobbybobby' port='22' host='far'"},
    };
    for (std::size_t block : {1, 7, 4096})
        for (const auto& c : cases) {
            reset_connection_settings();
            fake::reset();
            fake::block_size = block;
            fake::files["f.cfg"] = file;
            fake::read_error_at["f.cfg"] = c.error_at;
            read_config_file("f.cfg", "h");
            EXPECT_EQ(settings_summary(), c.settings) << "error at " << c.error_at << ", blocks of " << block;
            EXPECT_EQ(fake::open_files, 0);
        }
}

TEST(ConfigReader, HostStaysFixedAfterAHostnameLine)
{
    EXPECT_EQ(read_for("Host h\nHostname other\nHost other\nPort 1\nHost h\nUser u\n"),
              "user='u' host='other'");
}

TEST(ConfigReader, MissingFileChangesNothing)
{
    reset_connection_settings();
    fake::reset();
    read_config_file("absent.cfg", "h");
    EXPECT_EQ(settings_summary(), "");
    EXPECT_EQ(fake::err, "");
    EXPECT_EQ(fake::open_files, 0);
}

TEST(ConfigReader, LongestHostPatternOfALine)
{
    std::string host(250, 'a');
    EXPECT_EQ(read_for("Host " + host + "\nPort 1\n", host.c_str()), "port='1'");
    EXPECT_EQ(read_for("Host " + std::string(250, '*') + "\nPort 1\n", host.c_str()), "port='1'");
    EXPECT_EQ(fake::err, "");
}

// Section lines met outside an applying section, whose bytes as they stand
// differ from the line as read: CRs inside it, a cut at 255 bytes. Each
// opens a section that applies, or one that does not.
TEST(ConfigReader, SectionLinesAreJudgedAsRead)
{
    const std::string a250(250, 'a');
    struct row {
        const char* name;
        std::string host, bytes, settings;
    };
    const std::vector<row> rows = {
        {"CR inside the pattern", "abc", "Host x\nPort 9\nHost ab\rc\nPort 1\n", "port='1'"},
        {"CR inside the keyword", "abc", "Ho\rst abc\nPort 1\n", "port='1'"},
        {"CR after the keyword", "abc", "Host\r abc\r\nPort 1\n", "port='1'"},
        {"CR splits the keyword from a pattern", "abc", "Host\rabc\nPort 1\n", ""},
        {"CRs before the line feed", "abc", "Host abc\r\r\nPort 1\n", "port='1'"},
        {"keyword cut by the CR before the line feed", "abc", "Hos\r\nPort 1\n", ""},
        {"zero byte after the pattern", "abc", std::string("Host abc\0d\nPort 1\n", 18), "port='1'"},
        {"pattern cut to the host", a250, "Host " + a250 + "b\nPort 1\n", "port='1'"},
        {"pattern cut short of the host", a250 + "b", "Host " + a250 + "b\nPort 1\n", ""},
        {"literal of another length", "abc", "Host abcd\nPort 1\nHost ab\nPort 2\n", ""},
        {"wildcard after a differing byte", "abc", "Host abd*\nPort 1\nHost ab?\nPort 2\n", "port='2'"},
        {"CR inside a keyword that is not Host", "abc", "Host abc\nPo\rrt 1\n", "port='1'"},
        {"CR after the keyword joins the pattern to it", "abc", "Host\rabc\nPort 1\nHost\r abc\nUser u\n", "user='u'"},
        {"CR in the white space before the keyword", "abc", " \r\tHost abc\nPort 1\n", "port='1'"},
        {"an LF line before a CR LF line", "abc", "Host x\nHost abc\r\nPort 1\r\n", "port='1'"},
        {"a CR LF line before an LF line", "abc", "Host x\r\nHost abc\nPort 1\n", "port='1'"},
        {"long line, its pattern well inside", "abc", "Host abc " + a250 + "\nPort 1\n", "port='1'"},
        {"long line, no section", "abc", "Port " + a250 + "\nHost abc\nPort 1\n", "port='1'"},
        {"indentation of every blank", "abc", "Host x\n\t \v\f     \tHost abc\nPort 1\n", "port='1'"},
        {"indentation of words of spaces", "abc", "Host x\n        Host abc\n            Port 1\n", "port='1'"},
        {"indentation past the kept bytes", "abc", "Host x\n" + std::string(260, ' ') + "Host abc\nPort 1\n", ""},
        {"CR after a blank before the pattern", "abc", "Host x\nHost\t\rabc\nPort 1\n", "port='1'"},
        {"CR inside the keyword's first word", "abc", "Host x\nH\rost abc\nPort 1\nhOs\rt x\nUser u\n", "port='1'"},
        {"a blank line of a CR", "abc", "Host x\n\r\nHost abc\r\nPort 1\r\n", "port='1'"},
        {"'?' among the first four bytes", "abcde", "Host a?cx\nPort 1\nHost a?cde\nUser u\n", "user='u'"},
        {"host shorter than a word", "ab", "Host abc\nPort 1\nHost a\nPort 2\nHost ab\nUser u\n", "user='u'"},
        {"pattern shorter than a word", "abcdef", "Host ab\nPort 1\nHost a*\nUser u\n", "user='u'"},
        {"zero byte among the first four", "ab", std::string("Host ab\0c\nPort 1\n", 18), "port='1'"},
        {"'*' in the host", "a*b", "Host a\nPort 1\nHost a*\nUser u\n", "user='u'"},
        {"'?' in the host", "a?c", "Host abd\nPort 1\nHost a?c\nUser u\n", "user='u'"},
        {"a blank in the host", "a b", "Host a\nPort 1\nHost a?b\nUser u\n", "user='u'"},
        {"star pattern cut to the host", a250, "Host x\nHost " + a250.substr(1) + "*b\nPort 1\n", "port='1'"},
        {"a host longer than a line", std::string(300, 'a'), "Host b*\nPort 2\nHost " + a250.substr(1) + "*\nPort 1\n",
         "port='1'"},
        {"star pattern whose tail differs", "abc", "Host a*x\nPort 1\nHost a*c\nUser u\n", "user='u'"},
        {"Ctrl-Z after a section that does not apply", "abc", "Host x\nPort 9\n\x1AHost abc\nPort 1\n", ""},
        {"Ctrl-Z ending a section line", "a", "Host x\nHost a\x1A\nPort 1\n", ""},
        {"Ctrl-Z inside a line passed over", "h", "Host x\nPort 9\n# a\x1A" "b\nHost h\nUser u\n", ""},
        {"Ctrl-Z in a pattern passed over", "h", "Host x\nHost h\x1A" "x\nUser u\n", ""},
        {"Ctrl-Z right after a CR", "h", "Host h\nUser u\r\x1A\nPort 1\n", "user='u'"},
        {"Ctrl-Z after a CR passed over", "h", "Host x\r\x1A\nHost h\nPort 1\n", ""},
    };
    for (std::size_t block : {1, 4, 7, 65536})
        for (const auto& r : rows)
            EXPECT_EQ(read_for(r.bytes, r.host.c_str(), block), r.settings) << r.name << ", blocks of " << block;
}

// Once the platform has told the end of the file (its physical end, a
// Ctrl-Z or a read error) the file is not read again, whichever path
// read the last line.
TEST(ConfigReader, NoReadAfterTheEnd)
{
    const char* files[] = {
        "Host h\nUser a\n",
        "Host h\nUser a",
        "Host h\nUser a\n\x1A",
        "Host h\nUser a\n\x1AUser b\n",
        "Host h\nUser a\x1A\n",
        "\x1A",
        "",
    };
    for (std::size_t block : {1, 7, 65536})
        for (const char* host : {"h", "x"})
            for (const char* bytes : files) {
                read_for(bytes, host, block);
                EXPECT_EQ(fake::reads_after_end, 0) << bytes << " for " << host << ", blocks of " << block;
            }
    for (std::size_t error_at : {0, 5, 14}) {
        fake::reset();
        fake::files["f.cfg"] = "Host h\nUser a\n";
        fake::read_error_at["f.cfg"] = error_at;
        read_config_file("f.cfg", "h");
        EXPECT_EQ(fake::reads_after_end, 0) << "error at " << error_at;
    }
}

TEST(ReadConfigLine, ResultAndBufferAtTheEnd)
{
    fake::reset();
    fake::block_size = 3;
    fake::files["f"] = "ab\r\ncdefg\nhi";
    platform_file* file = platform_open_text("f");
    config_stream stream;
    start_config_stream(&stream, file);
    char buffer[4];
    EXPECT_EQ(read_config_line(&stream, buffer, 4), buffer);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(read_config_line(&stream, buffer, 4), buffer);
    EXPECT_STREQ(buffer, "cde");
    EXPECT_EQ(read_config_line(&stream, buffer, 4), nullptr);
    EXPECT_STREQ(buffer, "hi");
    EXPECT_EQ(read_config_line(&stream, buffer, 4), nullptr);
    EXPECT_STREQ(buffer, "");
    platform_close(file);
}

TEST(ReadConfigLine, ReadErrorEmptiesTheBuffer)
{
    fake::reset();
    fake::files["f"] = "ab\ncd";
    fake::read_error_at["f"] = 5;
    platform_file* file = platform_open_text("f");
    config_stream stream;
    start_config_stream(&stream, file);
    char buffer[8];
    EXPECT_EQ(read_config_line(&stream, buffer, 8), buffer);
    EXPECT_EQ(read_config_line(&stream, buffer, 8), nullptr);
    EXPECT_STREQ(buffer, "");
    platform_close(file);
}

TEST(SplitKeywordValue, Tokens)
{
    struct {
        const char* line;
        int result;
        const char* keyword;
        const char* value;
    } cases[] = {
        {"Port 22", 1, "Port", "22"},
        {"  Port\t 22  extra", 1, "Port", "22"},
        {"Port", 0, nullptr, nullptr},
        {"Port   ", 0, nullptr, nullptr},
        {"", 0, nullptr, nullptr},
        {" \t ", 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        char* keyword = nullptr;
        char* value = nullptr;
        EXPECT_EQ(split_keyword_value(line.data(), &keyword, &value), c.result) << c.line;
        if (c.result) {
            EXPECT_STREQ(keyword, c.keyword);
            EXPECT_STREQ(value, c.value);
        }
    }
    EXPECT_TRUE(is_blank_or_comment(" \t#x"));
    EXPECT_TRUE(is_blank_or_comment("\v\f"));
    EXPECT_FALSE(is_blank_or_comment("x #"));
    EXPECT_FALSE(is_blank_or_comment("\xA0#"));
}

} // namespace
