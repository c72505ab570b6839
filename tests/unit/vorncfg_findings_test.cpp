// The finding fixture table: for each small file and host, the findings
// vorncfg writes and nothing else; the status follows from them alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "vorncfg_run.hpp"

namespace {

using namespace vorncfg_run;

struct finding_case {
    const char* name;
    std::string working;                 // vorn.cfg
    std::vector<std::string> args;       // after the program path
    std::vector<std::string> findings;   // in order, and nothing else
    std::string program_dir = "";        // the file beside the program
};

const std::string W = "vorn.cfg:";
const std::string P = PROGRAM_FILE + ":";
const std::string LONG_LINE = "Term " + std::string(300, 'x');
const std::string EQUALS = "warning: '=' does not separate keyword and value here: ";

// UTF-16 (little-endian, with its mark) of an ASCII text.
std::string utf16(const std::string& text)
{
    std::string wide = "\xFF\xFE";
    for (char c : text)
        wide += std::string(1, c) + '\0';
    return wide;
}

void expect_findings(const finding_case& c, std::size_t block)
{
    SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
    outcome r = explain(c.args, c.working, c.program_dir, block);
    EXPECT_EQ(findings_in(r.out), c.findings);
    bool warned = false;
    for (const auto& f : c.findings)
        warned |= f.find(": warning: ") != std::string::npos;
    EXPECT_EQ(r.status, warned ? EXPLAIN_FINDINGS : EXPLAIN_CLEAN);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(last_line(r.out).rfind("Command: vornd386 ", 0), 0u) << r.out;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Command:", 0) != 0) {
            EXPECT_LE(line.size(), 79u) << line;
        }
    }
}

TEST(VorncfgFindings, KeywordsOfOursOfOpenSshAndOfNobody)
{
    const std::vector<finding_case> cases = {
        {"one edit from Hostname", "Host *\n  Hostnmae x\n", {"web1"},
         {W + "2: warning: unknown keyword 'Hostnmae': did you mean 'Hostname'?"}},
        {"one edit from Port", "Host *\nProt 22\n", {"web1"},
         {W + "2: warning: unknown keyword 'Prot': did you mean 'Port'?"}},
        {"one edit from Host", "Host *\nHots web1\n", {"web1"},
         {W + "2: warning: unknown keyword 'Hots': did you mean 'Host'?"}},
        {"one edit from an OpenSSH keyword", "Host *\nIdentityFlie x\n", {"web1"},
         {W + "2: warning: unknown keyword 'IdentityFlie': did you mean 'IdentityFile'?"}},
        {"a keyword of nobody's", "Host *\nFrobnicate yes\n", {"web1"},
         {W + "2: warning: unknown keyword 'Frobnicate': the line is ignored"}},
        {"a keyword IgnoreUnknown names, as OpenSSH passes it over",
         "Host *\n  IgnoreUnknown AddKeysToAgent,UseKey*\n  usekeychain yes\n  Frobnicate 1\n", {"web1"},
         {W + "4: warning: unknown keyword 'Frobnicate': the line is ignored",
          W + "2: note: OpenSSH's IgnoreUnknown: not used by vornd386 (1 line)"}},
        {"OpenSSH keywords: one note each, counting the applying lines only",
         "Host *\n  IdentityFile ~/.ssh/a\n  forwardagent yes\nHost db*\n  IdentityFile x\n"
         "  ServerAliveInterval 9\nHost web*\n  IDENTITYFILE ~/.ssh/b\n",
         {"web1"},
         {W + "2: note: OpenSSH's IdentityFile: not used by vornd386 (2 lines)",
          W + "3: note: OpenSSH's ForwardAgent: not used by vornd386 (1 line)"}},
        {"an OpenSSH keyword before the first Host", "ServerAliveInterval 30\nHost *\nPort 1\n", {"web1"},
         {W + "1: note: OpenSSH's ServerAliveInterval: not used by vornd386 (1 line)"}},
        {"ProxyJump", "Host web*\n  ProxyJump bastion\n", {"web1"},
         {W + "2: warning: OpenSSH would connect through ProxyJump 'bastion'; vornd386 connects directly"}},
        {"ProxyCommand, the whole command", "Host *\nProxyCommand ssh -W %h:%p gw\n", {"web1"},
         {W + "2: warning: OpenSSH would connect through ProxyCommand 'ssh -W %h:%p gw'; vornd386 connects "
              "directly"}},
        {"ProxyJump none changes nothing", "Host *\nProxyJump none\n", {"web1"},
         {W + "2: note: OpenSSH's ProxyJump: not used by vornd386 (1 line)"}},
        {"SetEnv TERM=", "Host *\nSetEnv LANG=C TERM=vt100\n", {"web1"},
         {W + "2: note: SetEnv is not used; for the terminal type write 'Term vt100'"}},
        {"SendEnv TERM, and another SendEnv", "Host *\nSendEnv LANG TERM\nSendEnv LC_*\n", {"web1"},
         {W + "2: note: SendEnv is not used; the terminal type is set with 'Term'",
          W + "3: note: OpenSSH's SendEnv: not used by vornd386 (1 line)"}},
        {"Include", "Include ~/.ssh/conf.d/*\nHost *\n", {"web1"},
         {W + "1: warning: Include is not supported: '~/.ssh/conf.d/*' is not read"}},
        {"Match in a section", "Host web*\nPort 1\nMatch host x\nUser u\n", {"web1"},
         {W + "3: warning: Match is not read: the lines below it stay under 'Host web*' of line 1"}},
        {"Match in a section that does not apply", "Host db*\nMatch all\nUser u\n", {"web1"},
         {W + "2: warning: Match is not read: the lines below it stay under 'Host db*' of line 1; OpenSSH may "
              "apply them here"}},
        {"Match for another host in a section that does not apply", "Host db*\nMatch host x,y !exec \"a b\"\nUser u\n",
         {"web1"},
         {W + "2: warning: Match is not read: the lines below it stay under 'Host db*' of line 1"}},
        {"Match for this host under another section",
         "Host github.com\n  User git\nMatch host 172.16.0.* !exec \"test -f /x\"\n  ProxyJump gw\n"
         "  IdentityFile k\nHost *\n",
         {"172.16.0.9"},
         {W + "3: warning: Match is not read: the lines below it stay under 'Host github.com' of line 1; "
              "OpenSSH may apply them here",
          W + "4: warning: OpenSSH may connect through ProxyJump 'gw'; vornd386 connects directly",
          W + "5: note: OpenSSH's IdentityFile: not used by vornd386 (1 line)"}},
        {"Match before the first Host", "Match all\n  User u\nHost *\n", {"web1"},
         {W + "1: warning: Match is not read: the lines below it come before the first Host and never apply; "
              "OpenSSH may apply them here",
          W + "2: warning: setting before the first Host line: it never applies"}},
        {"The first proxy line decides", "Host *\n  ProxyCommand none\n  ProxyJump=gw\n  ProxyCommand ssh x\n",
         {"web1"},
         {W + "2: note: OpenSSH's ProxyCommand: not used by vornd386 (1 line)"}},
        {"After ProxyJump none a ProxyCommand still counts",
         "Host *\n  ProxyJump =none\n  ProxyJump=gw\n  ProxyCommand ssh x\n", {"web1"},
         {W + "4: warning: OpenSSH would connect through ProxyCommand 'ssh x'; vornd386 connects directly",
          W + "2: note: OpenSSH's ProxyJump: not used by vornd386 (1 line)"}},
        {"A quoted Host keyword", "\"Host\" web1\n  ProxyJump gw\nHost *\n", {"web1"},
         {W + "1: warning: OpenSSH reads a Host line here, this format does not",
          W + "2: warning: OpenSSH would connect through ProxyJump 'gw'; vornd386 connects directly"}},
        {"A '#' word ends OpenSSH's pattern list", "Host web db # *\n  User root\nHost *\n", {"other"}, {}},
        {"Old OpenSSH names are notes under the keyword they became",
         "Host *\n  PubkeyAcceptedKeyTypes +ssh-rsa\n  UseRoaming no\n  Protocol 2\n", {"web1"},
         {W + "2: note: OpenSSH's PubkeyAcceptedAlgorithms: not used by vornd386 (1 line)",
          W + "3: note: OpenSSH's UseRoaming: not used by vornd386 (1 line)",
          W + "4: note: OpenSSH's Protocol: not used by vornd386 (1 line)"}},
    };
    for (const auto& c : cases)
        for (std::size_t block : {1u, 4096u})
            expect_findings(c, block);
}

TEST(VorncfgFindings, ValuesNotTakenAsTheyRead)
{
    const std::vector<finding_case> cases = {
        {"a % token", "Host web*\nHostname %h.example.com\n", {"web1"},
         {W + "2: warning: '%h.example.com' is taken literally: % tokens are not expanded here"}},
        {"a quoted value", "Host *\nUser \"bob\"\n", {"web1"},
         {W + "2: warning: quotes are part of the value here: the value reads '\"bob\"'"}},
        {"a quoted value with a space", "Host *\nUser \"bob smith\"\n", {"web1"},
         {W + "2: warning: quotes are part of the value here: the value reads '\"bob', and the rest of the "
              "line is ignored"}},
        {"a quoted pattern", "Host \"web1\"\n", {"web1"},
         {W + "1: warning: quotes are part of the pattern here: it reads '\"web1\"'"}},
        {"Port=22", "Host *\nPort=22\n", {"web1"},
         {W + "2: " + EQUALS + "'Port=22' is one word, and the line is ignored"}},
        {"Host=web1", "Host=web1\n", {"web1"},
         {W + "1: " + EQUALS + "'Host=web1' is one word, and the line is ignored"}},
        {"Port = 22", "Host *\nPort = 22\n", {"web1"},
         {W + "2: " + EQUALS + "the value reads '=', and the rest of the line is ignored"}},
        {"Port =22", "Host *\nPort =22\n", {"web1"}, {W + "2: " + EQUALS + "the value reads '=22'"}},
        {"Port= 22", "Host *\nPort= 22\n", {"web1"}, {W + "2: " + EQUALS + "the keyword reads 'Port='"}},
        {"Host = web1", "Host = web1\n", {"web1"}, {W + "1: " + EQUALS + "the pattern reads '='"}},
        {"IdentityFile=x is OpenSSH's", "Host *\nIdentityFile=~/.ssh/a\n", {"web1"},
         {W + "2: note: OpenSSH's IdentityFile: not used by vornd386 (1 line)"}},
        {"ProxyJump=gw", "Host *\nProxyJump=gw\n", {"web1"},
         {W + "2: warning: OpenSSH would connect through ProxyJump 'gw'; vornd386 connects directly"}},
        {"UsePrivilegedPort Yes", "Host *\nUsePrivilegedPort Yes\n", {"web1"},
         {W + "2: warning: values compare exactly: 'Yes' turns -P off; write 'yes'"}},
        {"UsePrivilegedPort maybe", "Host *\nUsePrivilegedPort maybe\n", {"web1"},
         {W + "2: warning: 'maybe' is neither yes nor no: -P is off for good"}},
        {"words after the value", "Host *\nPort 22 2222\n", {"web1"},
         {W + "2: warning: words after the value are ignored: '2222'"}},
        {"bytes outside printable ASCII are shown escaped", "Host *\n\x1B[2Jx y\n", {"web1"},
         {W + "2: warning: unknown keyword '\\x1B[2Jx': the line is ignored"}},
        {"long configuration text is shortened", "Host *\nPort 22 " + std::string(200, 'y') + "\n", {"web1"},
         {W + "2: warning: words after the value are ignored: '" + std::string(18, 'y') + "...'"}},
    };
    for (const auto& c : cases)
        for (std::size_t block : {1u, 4096u})
            expect_findings(c, block);
}

TEST(VorncfgFindings, LinesThatNeverApplyOrApplyOtherwiseThanForOpenSsh)
{
    const std::vector<finding_case> cases = {
        {"a trailing Host * replaces the Hostname", "Host web1\nHostname a\nHost *\nHostname localhost\n",
         {"web1"},
         {W + "4: warning: Hostname replaces the one of line 2: here the last Hostname wins, OpenSSH keeps "
              "the first"}},
        {"a Hostname replaced from the other file", "Host web1\nHostname real\n", {"web1"},
         {P + "2: warning: Hostname replaces the one of vorn.cfg:2: here the last Hostname wins, OpenSSH "
              "keeps the first"},
         "Host real\nHostname 10.0.0.1\n"},
        {"one Hostname replacing the typed host is what it says", "Host *\nHostname real\n", {"web1"}, {}},
        {"a catch-all section first", "Host *\nUser a\nHost web1\nUser b\n", {"web1"},
         {W + "4: warning: User never applies: the Host * of line 1 sets it first (put Host * last)"}},
        {"a catch-all that leaves -P open decides nothing",
         "Host **\nUsePrivilegedPort no\nHost web1\nUsePrivilegedPort yes\n", {"web1"}, {}},
        {"a keyword repeated in its section", "Host *\nPort 1\nTerm t\nport 2\n", {"web1"},
         {W + "4: warning: Port repeated in this section: this line never applies (line 2 decides it)"}},
        {"UsePrivilegedPort no leaves it open, yes decides", "Host *\nUsePrivilegedPort yes\nUsePrivilegedPort no\n",
         {"web1"},
         {W + "3: warning: UsePrivilegedPort repeated in this section: this line never applies (line 2 decides "
              "it)"}},
        {"a setting before the first Host", "\n# top\nPort 22\nHost *\n", {"web1"},
         {W + "3: warning: setting before the first Host line: it never applies"}},
        {"case in a pattern", "Host web*\nPort 1\n", {"WEB1"},
         {W + "1: warning: patterns compare exactly: 'web*' does not match 'WEB1', though it would with the "
              "case folded"}},
        {"a second pattern that OpenSSH would match", "Host web1 web2\nPort 1\n", {"web2"},
         {W + "1: warning: only the first pattern is used: 'web2' is ignored"}},
        {"a second pattern that changes nothing for this host", "Host web1 web2\nPort 1\n", {"web1"}, {}},
        {"a negation OpenSSH would honour", "Host !db* *\nPort 1\n", {"web1"},
         {W + "1: warning: a pattern beginning with '!' is taken literally, not as a negation",
          W + "1: warning: only the first pattern is used: '*' is ignored"}},
        {"a negation that changes nothing for this host", "Host !db* *\nPort 1\n", {"db1"}, {}},
        {"a negated pattern after a match", "Host * !web1\nPort 1\n", {"web1"},
         {W + "1: warning: only the first pattern is used: '!web1' is ignored"}},
    };
    for (const auto& c : cases)
        for (std::size_t block : {1u, 4096u})
            expect_findings(c, block);
}

TEST(VorncfgFindings, TheFileAsAWholeAndTheLineAsRead)
{
    const std::vector<finding_case> cases = {
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBFHost *\nUser u\nPort 1\n", {"web1"},
         {W + "1: warning: the file begins with a UTF-8 byte-order mark: line 1 reads '\\xEF\\xBB\\xBFHost', "
              "not Host; the lines up to the next Host never apply"}},
        {"a byte-order mark and a blank before Host", "\xEF\xBB\xBF Host *\nUser u\n", {"web1"},
         {W + "1: warning: the file begins with a UTF-8 byte-order mark: line 1 reads '\\xEF\\xBB\\xBF', "
              "not Host; the lines up to the next Host never apply"}},
        {"a byte-order mark and Host without a pattern", "\xEF\xBB\xBFHost\nHost *\nUser u\n", {"web1"},
         {W + "1: warning: the file begins with a UTF-8 byte-order mark: line 1 reads '\\xEF\\xBB\\xBFHost'"}},
        {"a byte-order mark, a blank and Host alone", "\xEF\xBB\xBF Host\nHost *\nUser u\n", {"web1"},
         {W + "1: warning: the file begins with a UTF-8 byte-order mark: line 1 reads '\\xEF\\xBB\\xBF'"}},
        {"a byte-order mark before a setting", "\xEF\xBB\xBFPort 1\nHost *\nUser u\n", {"web1"},
         {W + "1: warning: the file begins with a UTF-8 byte-order mark: line 1 reads '\\xEF\\xBB\\xBFPort'"}},
        {"UTF-16", utf16("Host *\r\nUser u\r\nPort 1\r\n"), {"web1"},
         {W + "1: warning: the file is UTF-16 text: no line of it is read; save it as ASCII"}},
        {"a long line", "Host *\n" + LONG_LINE + "\nPort 1\n", {"web1"},
         {W + "2: warning: line longer than 255 bytes: the rest of it is ignored"}},
        {"a long last line without LF", "Host *\n" + LONG_LINE, {"web1"},
         {W + "2: warning: line longer than 255 bytes: the rest of it is ignored"}},
        {"a zero byte", std::string("Host *\nPort 2\0 2\nUser u\n", 24), {"web1"},
         {W + "2: warning: zero byte in the line: the rest of the line is ignored"}},
        {"Ctrl-Z before the end", "Host *\nPort 2\n\x1AUser u\n", {"web1"},
         {W + "3: warning: Ctrl-Z before the end of the file: the rest of the file is ignored"}},
        {"Ctrl-Z after a Host line", "Host *\x1A\nPort 1\n", {"web1"},
         {W + "1: warning: Ctrl-Z before the end of the file: the rest of the file is ignored"}},
        {"one word", "Host *\nCompression\n", {"web1"},
         {W + "2: warning: a setting needs a keyword and a value: this line of one word is ignored"}},
        {"Host without a pattern", "Host *\nHost   \nPort 1\n", {"web1"},
         {W + "2: warning: Host without a pattern: the line is ignored"}},
        {"the file beside the program", "Host *\nPort 1\n", {"web1"},
         {P + "2: warning: words after the value are ignored: 'fr'"}, "Host *\nKeymap de fr\n"},
    };
    for (const auto& c : cases)
        for (std::size_t block : {1u, 3u, 4096u})
            expect_findings(c, block);
}

// A CR inside a line, which the reader drops and OpenSSH keeps, is seen
// in a line that lies in one block of the read; one at either end of the
// line is a blank for both.
TEST(VorncfgFindings, ACarriageReturnInsideALine)
{
    const std::string CR = ": warning: CR inside the line: OpenSSH reads it otherwise";
    const std::vector<finding_case> cases = {
        {"in the first line", "Host a\rb\nPort 1\n", {"web1"}, {W + "1" + CR}},
        {"in a value", "Host *\nPort 1\r2\nUser u\n", {"web1"}, {W + "2" + CR}},
        {"in the last line, without LF", "Host *\nUser a\rb", {"web1"}, {W + "2" + CR}},
        {"at the ends of lines", "Host *\r\n\rUser u \r\r\n\r\n", {"web1"}, {}},
    };
    for (const auto& c : cases)
        expect_findings(c, 4096);
}

// Lines of a section that does not apply concern other hosts: quiet by
// default, all found with --all.
TEST(VorncfgFindings, OnlyWhatConcernsTheHostUnlessAll)
{
    const std::string file = "Host db*\n"
                             "  Frobnicate x\n"
                             "  User a\n"
                             "  User b\n"
                             "  Port=2\n"
                             "  Hostname %h.db\n"
                             "  IdentityFile x\n"
                             "  " + LONG_LINE + "\n"
                             "Host web* !web9\n"
                             "  Port 1\n"
                             "Host *\n"
                             "  Port 2\n"
                             "  Hostname h\n";
    const std::vector<std::string> all = {
        W + "2: warning: unknown keyword 'Frobnicate': the line is ignored",
        W + "4: warning: User repeated in this section: this line never applies (line 3 decides it)",
        W + "5: " + EQUALS + "'Port=2' is one word, and the line is ignored",
        W + "6: warning: '%h.db' is taken literally: % tokens are not expanded here",
        W + "8: warning: line longer than 255 bytes: the rest of it is ignored",
        W + "9: warning: only the first pattern is used: '!web9' is ignored",
        W + "13: warning: Hostname replaces the one of line 6: here the last Hostname wins, OpenSSH keeps the "
            "first",
        W + "7: note: OpenSSH's IdentityFile: not used by vornd386 (1 line)",
    };
    expect_findings({"default", file, {"web1"}, {}}, 4096);
    expect_findings({"--all", file, {"--all", "web1"}, all}, 4096);
    expect_findings({"--all, with -v", file, {"-v", "--all", "web1"}, all}, 4096);
}

TEST(VorncfgFindings, SkippedFilesAreWarnings)
{
    const std::vector<std::pair<platform_open_failure, std::string>> cases = {
        {PLATFORM_OPEN_DIRECTORY, "skipped: a directory, not a file"},
        {PLATFORM_OPEN_DEVICE, "skipped: a device or a FIFO, not a file"},
        {PLATFORM_OPEN_DENIED, "skipped: no permission to read it"},
        {PLATFORM_OPEN_LOOP, "skipped: its symbolic links lead in a circle"},
        {PLATFORM_OPEN_OTHER, "skipped: it cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        fresh("Host *\nPort 1\n", "", 4096);
        fake::unopenable["vorn.cfg"] = c.first;
        outcome r = run_now(run_explainer, {"web1"});
        EXPECT_EQ(r.out, "vorn.cfg: warning: " + c.second + "\n" + PROGRAM_FILE +
                             ": not found\nCommand: vornd386 web1\n");
        EXPECT_EQ(r.status, EXPLAIN_FINDINGS);
    }
}

} // namespace
