// Small OpenSSH files, each of a way the converter or the lint once read
// OpenSSH otherwise, put to the random differential's checks: for every
// host of the row, ssh -G's user, port and host name come out of the
// front end on the converted file or a warning explains them, and the
// lint's claims about OpenSSH hold.
#include <gtest/gtest.h>

#include "convert/corpus_support.hpp"
#include "convert/random/differential.hpp"

namespace {

struct fault_case {
    const char* name;
    std::string config;
    std::vector<std::string> hosts;
    std::vector<config_file> included;
};

void PrintTo(const fault_case& c, std::ostream* out)
{
    *out << c.name;
}

// PREFIX1,PREFIX2,... up to PREFIXcount.
std::string list_of(const char* prefix, int count)
{
    std::string list;
    for (int i = 1; i <= count; ++i)
        list += (i == 1 ? "" : ",") + std::string(prefix) + std::to_string(i);
    return list;
}

// The findings of a run, one host and kind a line and the detail below:
// empty when there are none.
std::string findings_text(const figures& f)
{
    std::string text;
    for (const finding& x : f.findings)
        text += x.host + ": " + x.kind + "\n  " + x.detail + "\n";
    return text;
}

struct OpenSshFault : ::testing::TestWithParam<fault_case> {};

TEST_P(OpenSshFault, ReadAsOpenSshDoesOrWarned)
{
    std::string ssh = find_openssh();
    ASSERT_FALSE(ssh.empty()) << "OpenSSH's ssh is not on PATH: tools/prerequisites.sh ssh installs it";
    const fault_case& row = GetParam();
    random_case c;
    c.files.push_back({".ssh/config", row.config});
    c.files.insert(c.files.end(), row.included.begin(), row.included.end());
    c.hosts = row.hosts;
    figures f = run_case(c, ssh);
    std::string found = findings_text(f);
    EXPECT_TRUE(f.findings.empty()) << found << shown_case(c);
    EXPECT_EQ(f.pairs, static_cast<long>(row.hosts.size()));
}

const fault_case FAULTS[] = {
    {"BackslashInUser", "Host a\n  User a\\b\n", {"a"}, {}},
    {"BackslashInHostName", "Host a\n  HostName x\\y.example\n", {"a"}, {}},
    {"BackslashInHostPattern", "Host a\\*\n  User u\n", {"a*", "ab"}, {}},
    {"PortWithLeadingZero", "Host a\n  Port 022\n", {"a"}, {}},
    {"PortWithPlus", "Host a\n  Port +22\n", {"a"}, {}},
    {"PortZero", "Host a\n  Port 0\n", {"a"}, {}},
    {"PortTooLarge", "Host a\n  Port 70000\n", {"a"}, {}},
    {"PortNotANumber", "Host a\n  Port x\n", {"a"}, {}},
    {"UserReadAsAnOption", "Host a\n  User -x\n", {"a"}, {}},
    {"CarriageReturnInsideAValue", "Host a\n  User a\rb\n", {"a"}, {}},
    {"CarriageReturnInsideAKeyword", "Host a\n  Po\rrt 2222\n", {"a"}, {}},
    {"CarriageReturnInsideAHostPattern", "Host web1\rx\n  User u\n", {"web1x", "web1"}, {}},
    {"CarriageReturnEndingTheKeywordOfAHostLine", "host\rname=\n  User bob\n  ProxyJump gw\n", {"web1"}, {}},
    {"CarriageReturnInsideASecondPattern", "Host web1 S\rrv3\n  User u\n", {"Srv3"}, {}},
    {"CarriageReturnInsideAHostNameBeforeMatchHost",
     "Host a\n  HostName x\ry\nMatch host xy\n  ProxyJump gw\n",
     {"a"},
     {}},
    {"LongMatchHostList",
     "Match host " + list_of("10.0.0.", 60) + "\n  User u\n",
     {"10.0.0.1", "10.0.0.49", "10.0.0.60"},
     {}},
    {"HashWordEndsAHostLine", "Host web db # *\n  User root2\n", {"other", "db"}, {}},
    {"QuotedSecondPattern", "Host gi* \"bastion\"\n  User u\n", {"bastion"}, {}},
    {"MatchUnderAnUnrelatedSection",
     "Host github.com\n  User git\nMatch host 172.16.0.* !exec \"false\"\n  ProxyJump gw\n",
     {"172.16.0.9", "github.com"},
     {}},
    {"MatchOfAnotherHostBeforeTheFirstHost", "Match host !alpha,*a user r*\n  ProxyCommand ssh\n", {"alpha"}, {}},
    {"OldKeywordsOpenSshAccepts",
     "Host a\n  PubkeyAcceptedKeyTypes +ssh-rsa\n  UseRoaming no\n  Protocol 2\n",
     {"a"},
     {}},
    {"QuotedKeyword", "\"Host\" web1\n  ProxyJump gw\n", {"web", "web1"}, {}},
    {"ClosingHostNameBlock", "Host a\n  HostName a.example\nHost *\n  HostName b.example\n", {"a", "c"}, {}},
    {"DoublePercentInHostName", "Host a\n  HostName h%%x\n", {"a"}, {}},
    {"LongComment", "Host a\n  # " + std::string(300, 'c') + "\n  User u\n", {"a"}, {}},
    {"ProxyNoneUnderAMatchTheConnectionDecides",
     "Match user *\n  ProxyJump none\nHost 10.0.0.5\n  ProxyJump gw\n",
     {"10.0.0.5"},
     {}},
    {"HostNameInAnIncludeBeforeMatchHost",
     "Include inc/f1.conf\nMatch host we*\n  ProxyCommand ssh\n",
     {"web1"},
     {{".ssh/inc/f1.conf", "Hostname 10.1.2.3\n"}}},
    {"MatchHostAfterAHostNameOfLinesLeftOut",
     "Match host=*\n  Hostname %%h\nMatch host 10.9.0.1,10.9.0.2\n  Include inc/f1.conf\n",
     {"10.9.0.1"},
     {{".ssh/inc/f1.conf", "User deploy\n"}}},
    {"BadLineInAnIncludeOfLinesLeftOut",
     "Host alpha\n  Include inc/f1.conf\n",
     {"alpha"},
     {{".ssh/inc/f1.conf", "Host *\n  Include inc/f2.conf\n"}, {".ssh/inc/f2.conf", "User\n"}}},
    {"IncludedUserWithBackslash",
     "Host a\n  Include inc/one.conf\n",
     {"a"},
     {{".ssh/inc/one.conf", "User a\\b\n"}}},
};

INSTANTIATE_TEST_SUITE_P(Faults, OpenSshFault, ::testing::ValuesIn(FAULTS),
                         [](const ::testing::TestParamInfo<fault_case>& row) { return row.param.name; });

// Files the converter writes exactly: every pair is equal, nothing is
// found, so the checks themselves do not see faults that are not there.
TEST(OpenSshFault, FilesConvertedExactlyAreEqual)
{
    std::string ssh = find_openssh();
    ASSERT_FALSE(ssh.empty()) << "OpenSSH's ssh is not on PATH: tools/prerequisites.sh ssh installs it";
    random_case c;
    c.files.push_back({".ssh/config", "User pat\r\n"
                                      "Host web1 web2\r\n"
                                      "    HostName %h.example.org\r\n"
                                      "    Port 2222\r\n"
                                      "Host db*\r\n"
                                      "    Include inc/db.conf\r\n"
                                      "Match all\r\n"
                                      "    User late\r\n"});
    c.files.push_back({".ssh/inc/db.conf", "User dba\nPort 2200\n"});
    c.hosts = {"web1", "web2", "db7", "unlisted.example.net"};
    figures f = run_case(c, ssh);
    std::string found = findings_text(f);
    EXPECT_EQ(found, "");
    EXPECT_EQ(f.pairs, 4);
    EXPECT_EQ(f.equal, 4);
    EXPECT_EQ(f.clean_files, 1);
    // Two Host lines for each host; we read only web1 of the first, and
    // the lint says so for web2.
    EXPECT_EQ(f.host_lines, 8);
    EXPECT_EQ(f.lines_agree, 7);
    EXPECT_EQ(f.lines_warned, 1);
    EXPECT_EQ(f.lines_claimed, 1);
}

// Where both say a proxy is used, the lint's claim is recognised.
TEST(OpenSshFault, ProxyClaimThatHoldsIsNoFinding)
{
    std::string ssh = find_openssh();
    ASSERT_FALSE(ssh.empty()) << "OpenSSH's ssh is not on PATH: tools/prerequisites.sh ssh installs it";
    random_case c;
    c.files.push_back({".ssh/config", "Host a\n    ProxyJump gw\n"});
    c.hosts = {"a", "b"};
    figures f = run_case(c, ssh);
    std::string found = findings_text(f);
    EXPECT_EQ(found, "");
    EXPECT_EQ(f.equal, 2);
}

} // namespace
