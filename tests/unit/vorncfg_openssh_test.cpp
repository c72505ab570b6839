// OpenSSH's reading of a configuration line, its values and its patterns,
// each row as ssh -G (OpenSSH 9.2) takes it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vorncfg/openssh/line.hpp"
#include "vorncfg/openssh/values.hpp"

namespace {

struct split_row {
    const char* line;
    const char* keyword; // null: a blank or comment line
    std::vector<std::string> arguments;
    int open_quote;
};

std::vector<std::string> arguments_of(const openssh_line& split)
{
    std::vector<std::string> words;
    const char* argument = split.arguments;
    for (int i = 0; i < split.count; ++i, argument = next_argument(argument))
        words.push_back(argument);
    return words;
}

TEST(OpenSshLine, SplitsAsOpenSshDoes)
{
    const split_row rows[] = {
        {"User a\\b", "User", {"a\\b"}, 0},              // kept before another byte
        {"User a\\ b", "User", {"a b"}, 0},              // a blank
        {"User \"a\\ b\"", "User", {"a\\ b"}, 0},        // but not inside quotes
        {"User 'a\\\"b'", "User", {"a\"b"}, 0},          // a quote
        {"User \"a\\\\b\"", "User", {"a\\b"}, 0},        // a backslash
        {"User a\\\\\\\\b", "User", {"a\\\\b"}, 0},
        {"User a\\\tb", "User", {"a\\", "b"}, 0},        // before a tab: kept, and the tab splits
        {"User a\\#b", "User", {"a\\#b"}, 0},
        {"User a#b", "User", {"a#b"}, 0},                // '#' inside a word
        {"User a #b", "User", {"a"}, 0},                 // a word beginning with '#' ends the line
        {"Host web db # *", "Host", {"web", "db"}, 0},
        {"User \"#a\"", "User", {"#a"}, 0},
        {"User \"a\"b\"c\"", "User", {"abc"}, 0},
        {"User \"a", "User", {"a"}, 1},
        {"User\ra", "User", {"a"}, 0},                   // a CR ends the keyword
        {"User a\rb", "User", {"a\rb"}, 0},              // and is kept inside an argument
        {"User a\fb", "User", {"a\fb"}, 0},
        {"User a\f \r", "User", {"a"}, 0},               // blanks, CR and form feed end no line
        {"Port=22", "Port", {"22"}, 0},
        {"Port = 22", "Port", {"22"}, 0},
        {"User==a", "User", {"=a"}, 0},                  // one '=' only
        {"User= =a", "User", {"=a"}, 0},
        {"User a=b", "User", {"a=b"}, 0},
        {"  User  a   b ", "User", {"a", "b"}, 0},
        {"Port", "Port", {}, 0},
        {"\"Host\" web1", "Host", {"web1"}, 0},       // a quoted keyword
        {"\"User\"=x", "User", {"=x"}, 0},            // takes no '=' after it
        {"\"Us\"er x", "Us", {"er", "x"}, 0},
        {"\"Host web1", nullptr, {}, 0},              // and without its quote, no line
        {"   # a comment", nullptr, {}, 0},
        {"\t \r", nullptr, {}, 0},
    };
    for (const split_row& row : rows) {
        SCOPED_TRACE(row.line);
        std::vector<char> words(openssh_words_size(std::strlen(row.line)), '\x7f');
        openssh_line split = split_openssh_line(row.line, words.data());
        if (row.keyword == nullptr) {
            EXPECT_EQ(split.keyword, nullptr);
            continue;
        }
        ASSERT_NE(split.keyword, nullptr);
        EXPECT_STREQ(split.keyword, row.keyword);
        EXPECT_EQ(arguments_of(split), row.arguments);
        EXPECT_EQ(split.open_quote, row.open_quote);
    }
}

TEST(OpenSshValues, PortsAsOpenSshReadsThem)
{
    const std::pair<const char*, long> rows[] = {
        {"22", 22}, {"022", 22}, {"+22", 22}, {" 22", 22}, {"00022", 22}, {"65535", 65535}, {"1", 1},
        {"0", 0},   {"65536", 0}, {"99999999999", 0}, {"-22", 0}, {"x", 0}, {"22x", 0}, {"0x16", 0},
        {"2.2", 0}, {"22 ", 0},   {"", 0},          {"+", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(openssh_port(row.first), row.second) << "'" << row.first << "'";
}

// The texts one after another, as a split line holds its arguments.
std::string list_of(const std::vector<std::string>& texts)
{
    std::string list;
    for (const std::string& text : texts)
        list += text + '\0';
    return list;
}

TEST(OpenSshValues, HostPatternListsCompareExactlyAndANegationRulesOut)
{
    struct row {
        const char* host;
        std::vector<std::string> patterns;
        int matches;
    };
    const row rows[] = {
        {"web1", {"db*", "web?"}, 1}, {"web1", {"web*", "!web1"}, 0}, {"web1", {"!db"}, 0},
        {"WEB1", {"web1"}, 0},        {"a*", {"a\\*"}, 0},             {"a\\b", {"a\\*"}, 1},
    };
    for (const row& r : rows) {
        std::string list = list_of(r.patterns);
        EXPECT_EQ(openssh_patterns_match(r.host, list.c_str(), static_cast<int>(r.patterns.size())), r.matches)
            << r.host;
    }
}

TEST(OpenSshValues, MatchCriteriaRuleAHostOutOnlyByItsName)
{
    struct row {
        std::vector<std::string> criteria;
        int may_apply; // to web1: 2 it does, 1 it may, 0 it does not
    };
    const row rows[] = {
        {{"all"}, 2},
        {{"host", "web*"}, 2},
        {{"host", "db*"}, 0},
        {{"!host", "db*"}, 2},
        {{"host", "WEB1"}, 2},                 // Match folds case
        {{"host", "x,!web1,w*"}, 0},
        {{"host", "db,web1"}, 2},
        {{"host", "web1", "exec", "test -f x"}, 1}, // a command is the connection's to run
        {{"host", "web1", "exec", "false"}, 0},     // but true and false decide themselves
        {{"host", "web1", "!exec", "false"}, 2},
        {{"exec=true"}, 2},
        {{"canonical", "host", "db"}, 0},
        {{"originalhost", "db", "exec", "x"}, 0},
        {{"exec", "x", "originalhost", "web1"}, 1},
        {{"user", "root"}, 1},
        {{"HoSt=db,x"}, 0},                     // one '=' may join a criterion and its list
        {{"host=", "db"}, 0},
        {{"host", "=db"}, 0},
        {{"!host=web*"}, 0},
        {{"host=web1"}, 2},
        {{"host"}, 1},                          // no list: OpenSSH refuses the line
    };
    for (const row& r : rows) {
        std::string list = list_of(r.criteria);
        int count = static_cast<int>(r.criteria.size());
        EXPECT_EQ(openssh_match_may_apply("web1", "web1", list.c_str(), count), r.may_apply)
            << r.criteria[0] << " " << (r.criteria.size() > 1 ? r.criteria[1] : "");
    }
    // After a HostName line, host tests the new name, originalhost the old;
    // a new name not known decides nothing.
    std::string host = list_of({"host", "db*"});
    std::string original = list_of({"originalhost", "db*"});
    EXPECT_EQ(openssh_match_may_apply("web1", "db.example", host.c_str(), 2), 2);
    EXPECT_EQ(openssh_match_may_apply("web1", "db.example", original.c_str(), 2), 0);
    EXPECT_EQ(openssh_match_may_apply("web1", nullptr, host.c_str(), 2), 1);
    std::string both = list_of({"originalhost", "w*", "all"});
    EXPECT_EQ(openssh_match_may_apply("web1", nullptr, both.c_str(), 3), 2);
}

TEST(OpenSshValues, HostNameTokens)
{
    char expanded[256];
    ASSERT_EQ(openssh_expand_hostname("%h.example%%1", "web1", expanded), 1);
    EXPECT_STREQ(expanded, "web1.example%1");
    EXPECT_EQ(openssh_expand_hostname("%p.example", "web1", expanded), 0);
    EXPECT_EQ(openssh_expand_hostname(std::string(300, 'a').c_str(), "web1", expanded), 0);
}

} // namespace
