#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/keywords.hpp"
#include "support/fake_platform.hpp"
#include "support/settings_summary.hpp"

namespace {

using line = std::pair<const char*, const char*>;

std::string apply_all(const std::vector<line>& lines)
{
    for (const auto& l : lines)
        apply_setting(l.first, l.second);
    return settings_summary();
}

TEST(Keywords, FirstSourceWinsAndHostnameAlwaysReplaces)
{
    struct {
        const char* name;
        std::vector<line> lines;
        std::string settings;
    } cases[] = {
        {"each keyword", {{"Port", "1"}, {"Term", "vt"}, {"Keymap", "de"}, {"Mode", "m"}, {"User", "u"}},
         "user='u' port='1' term='vt' keymap='de' mode='m'"},
        {"first wins", {{"User", "a"}, {"User", "b"}, {"Port", "1"}, {"port", "2"}}, "user='a' port='1'"},
        {"last Hostname wins", {{"Hostname", "x"}, {"HOSTNAME", "y"}}, "host='y'"},
        {"keywords fold A-Z only", {{"uSeR", "u"}, {"Ports", "1"}, {"Host", "h"}, {"Cipher", "x"}}, "user='u'"},
        {"values are not checked", {{"Port", "abc"}}, "port='abc'"},
        {"no then yes", {{"UsePrivilegedPort", "no"}, {"UsePrivilegedPort", "yes"}}, "privileged_port=1"},
        {"No then yes", {{"UsePrivilegedPort", "No"}, {"UsePrivilegedPort", "yes"}}, "privileged_port=0"},
        {"folded keyword", {{"usepRIVILEGEDport", "yes"}}, "privileged_port=1"},
        {"no alone", {{"UsePrivilegedPort", "no"}}, ""},
        {"other values", {{"UsePrivilegedPort", "true"}, {"UsePrivilegedPort", "yes"}}, "privileged_port=0"},
        {"yes then no", {{"UsePrivilegedPort", "yes"}, {"UsePrivilegedPort", "no"}}, "privileged_port=1"},
    };
    for (const auto& c : cases) {
        reset_connection_settings();
        fake::reset();
        EXPECT_EQ(apply_all(c.lines), c.settings) << c.name;
        EXPECT_EQ(fake::out + fake::err, "") << c.name;
    }
}

TEST(Keywords, CommandLineValuesAreNeverReplaced)
{
    reset_connection_settings();
    connection_settings.port = "2222";
    connection_settings.user = "";
    connection_settings.host = "cmd";
    connection_settings.privileged_port = 1;
    EXPECT_EQ(apply_all({{"Port", "22"}, {"User", "x"}, {"UsePrivilegedPort", "no"}, {"Hostname", "cfg"}}),
              "user='' port='2222' host='cfg' privileged_port=1");
}

TEST(Keywords, ValuesAreHeapCopies)
{
    reset_connection_settings();
    fake::reset();
    char value[] = "vt100";
    apply_setting("Term", value);
    value[0] = 'X';
    EXPECT_STREQ(connection_settings.term, "vt100");
    EXPECT_EQ(fake::live_blocks, 1);
}

TEST(Keywords, ExhaustedHeapLeavesFieldsUnsetAndTheHostUsable)
{
    reset_connection_settings();
    fake::reset();
    connection_settings.host = "cmd";
    fake::allocations_left = 0;
    apply_setting("User", "u");
    apply_setting("Hostname", "cfg");
    EXPECT_EQ(settings_summary(), "host='cmd'");
    fake::allocations_left = -1;
    apply_setting("User", "later");
    EXPECT_EQ(settings_summary(), "user='later' host='cmd'");
}

} // namespace
