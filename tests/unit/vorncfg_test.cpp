// vorncfg over the fake platform: the trace, clean files, its own
// options, a report it cannot write, and runs the front end would refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/keyword_table.hpp"
#include "support/fake_platform.hpp"
#include "vorncfg/explain/trace.hpp"
#include "vorncfg/lint/findings.hpp"
#include "vorncfg_run.hpp"

namespace {

using namespace vorncfg_run;

TEST(Vorncfg, AReadError)
{
    fresh("Host *\nPort 1\nTerm vt100\n", "", 4);
    fake::read_error_at["vorn.cfg"] = 16;
    outcome r = run_now(run_explainer, {"web1"});
    EXPECT_EQ(r.status, EXPLAIN_FINDINGS);
    EXPECT_EQ(findings_in(r.out),
              std::vector<std::string>{"vorn.cfg:3: warning: read error: this line and the rest of the file are not read"});
    EXPECT_EQ(last_line(r.out), "Command: vornd386 -p 1 web1");
}

std::string read_source_file(const std::string& path)
{
    std::ifstream in(std::string(VORN_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << path;
    return bytes.str();
}

TEST(Vorncfg, CleanFilesGiveNoFinding)
{
    const std::string exactly_255 = "Term " + std::string(250, 'x');
    const std::vector<std::pair<const char*, std::string>> files = {
        {"the shipped sample", read_source_file("examples/vorn.cfg")},
        {"comments, blank lines, a comment after the value", "# c\n\n  \t\nHost *\n  Port 22 #note\n# Port=1\n"},
        {"CR LF and a Ctrl-Z as the last byte", "Host web*\r\nPort 22\r\nUser u\r\n\x1A"},
        {"a line of exactly 255 bytes, CRs after it", "Host *\n" + exactly_255 + "\r\r\nPort 1\n"},
        {"UsePrivilegedPort no then yes", "Host *\nUsePrivilegedPort no\nUsePrivilegedPort yes\n"},
        {"the same keyword in two sections", "Host web*\nPort 1\nHost *\nPort 2\n"},
        {"no files at all", ""},
    };
    for (const auto& f : files)
        for (std::size_t block : {1u, 256u, 4096u}) {
            SCOPED_TRACE(std::string(f.first) + ", blocks of " + std::to_string(block));
            outcome r = explain({"-l", "bob", "web1", "uptime"}, f.second, f.second, block);
            EXPECT_EQ(findings_in(r.out), std::vector<std::string>{});
            EXPECT_EQ(r.status, EXPLAIN_CLEAN);
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(last_line(r.out).rfind("Command: vornd386 ", 0), 0u);
        }
}

TEST(Vorncfg, TraceOfBothFiles)
{
    const std::string working = "Host web*\n"
                                "  Port 2222\n"
                                "  Term vt100\n"
                                "  UsePrivilegedPort no\n"
                                "Host db?\n"
                                "  Mode slow\n"
                                "Host *\n"
                                "  Term ansi\n"
                                "  Hostname real\n"
                                "  UsePrivilegedPort maybe\n";
    const std::string program_dir = "Host real\nMode fast\nUser alice\nTerm x\nUsePrivilegedPort yes\n";
    const std::string trace = "vorn.cfg: read for host web1\n"
                              "vorn.cfg:1: Host web* matches web1\n"
                              "vorn.cfg:2: Port 2222: not applied, -p was set by the command line\n"
                              "vorn.cfg:3: Term vt100: sets -t vt100\n"
                              "vorn.cfg:4: UsePrivilegedPort no: leaves -P open for a later line\n"
                              "@"
                              "vorn.cfg:7: Host * matches web1\n"
                              "vorn.cfg:8: Term ansi: not applied, -t was set by vorn.cfg:3\n"
                              "vorn.cfg:9: Hostname real: replaces the host web1\n"
                              "vorn.cfg:10: warning: 'maybe' is neither yes nor no: -P is off for good\n"
                              "vorn.cfg:10: UsePrivilegedPort maybe: turns -P off for good\n"
                              "vorn.cfg: 1 warning, 0 notes\n" +
                              PROGRAM_FILE + ": read for host real\n" +
                              PROGRAM_FILE + ":1: Host real matches real\n" +
                              PROGRAM_FILE + ":2: Mode fast: sets -m fast\n" +
                              PROGRAM_FILE + ":3: User alice: sets the user alice\n" +
                              PROGRAM_FILE + ":4: Term x: not applied, -t was set by vorn.cfg:3\n" +
                              PROGRAM_FILE + ":5: UsePrivilegedPort yes: not applied, -P was set by\n"
                              "    vorn.cfg:10\n" +
                              PROGRAM_FILE + ": 0 warnings, 0 notes\n"
                              "Command: vornd386 -p 22 -t vt100 -m fast alice real uptime\n";
    const std::size_t hidden = trace.find('@');
    // A Host line that does not match is written with -v alone.
    outcome r = explain({"-p", "22", "web1", "uptime"}, working, program_dir);
    EXPECT_EQ(r.out, std::string(trace).erase(hidden, 1));
    EXPECT_EQ(r.status, EXPLAIN_FINDINGS);
    r = explain({"-v", "-p", "22", "web1", "uptime"}, working, program_dir);
    EXPECT_EQ(r.out, std::string(trace).replace(hidden, 1, "vorn.cfg:5: Host db? does not match web1\n"));
    EXPECT_EQ(r.status, EXPLAIN_FINDINGS);

    r = explain({"-P", "@web1"}, "", "");
    EXPECT_EQ(r.out, "vorn.cfg: not found\n" + PROGRAM_FILE +
                         ": not found\nCommand: vornd386 -P web1\n");
    r = explain({"-P", "web1"}, "Host *\nUsePrivilegedPort yes\n");
    EXPECT_NE(r.out.find("vorn.cfg:2: UsePrivilegedPort yes: not applied, -P was set by the command line\n"),
              std::string::npos);
}

// Where the front end ends before its echo, vorncfg's report ends with
// what it would write on standard error, without a Command: line, and
// vorncfg ends with 2; where it echoes, the report ends with that echo.
// Option diagnostics are the front end's own, at the top of the report,
// and count as warnings; the usage line names vorncfg.
TEST(Vorncfg, EndsAsTheFrontEndWouldEnd)
{
    std::vector<std::string> many = {"web1"};
    for (int i = 0; i < 40; ++i)
        many.push_back("a" + std::to_string(i));
    std::vector<std::string> too_many_to_count(32767, "-g");
    too_many_to_count.push_back("web1");
    struct run_case {
        const char* name;
        std::vector<std::string> args;
        std::string working;
        int status;
    };
    const std::vector<run_case> cases = {
        {"no host", {"-p", "22"}, "", EXPLAIN_REFUSED},
        {"more than 31 entries", many, "", EXPLAIN_REFUSED},
        {"more arguments than the scanner counts", too_many_to_count, "", EXPLAIN_REFUSED},
        {"a host name read as an option", {"web1"}, "Host *\nHostname -oProxyCommand=x\n", EXPLAIN_REFUSED},
        {"a user name read as an option", {"web1"}, "Host *\nUser -u\n", EXPLAIN_REFUSED},
        {"a typed user may begin with '-'", {"-l", "-u", "web1"}, "", EXPLAIN_CLEAN},
        {"an illegal option", {"-x", "web1"}, "", EXPLAIN_FINDINGS},
        {"a value missing", {"web1", "-p"}, "", EXPLAIN_CLEAN},
        {"a value missing at the end", {"-p"}, "", EXPLAIN_REFUSED},
        {"a bad pattern", {"web1"}, "Host [\nPort 1\n", EXPLAIN_CLEAN},
    };
    const std::string ssh_usage = "Usage: ssh [options] host|user@host [command [args]]\n";
    const std::string vorncfg_usage = "Usage: vorncfg [-v] [--all] [options] host|user@host [command [args]]\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        outcome ssh = front_end(c.args, c.working);
        outcome r = explain(c.args, c.working);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, "");
        std::string diagnostics = ssh.err;
        std::string launch_failure = "vornd386: No such file or directory\n";
        bool echoed = ssh.out.rfind("Command:", 0) == 0;
        if (echoed)
            diagnostics.erase(diagnostics.size() - launch_failure.size());
        std::size_t usage = diagnostics.find(ssh_usage);
        if (usage != std::string::npos)
            diagnostics.replace(usage, ssh_usage.size(), vorncfg_usage);
        if (echoed) {
            EXPECT_EQ(r.out.substr(0, diagnostics.size()), diagnostics);
            EXPECT_EQ(last_line(r.out) + "\n", ssh.out);
        } else {
            ASSERT_GE(r.out.size(), diagnostics.size());
            EXPECT_EQ(r.out.substr(r.out.size() - diagnostics.size()), diagnostics);
            EXPECT_EQ(r.out.find("Command:"), std::string::npos);
        }
    }
}

// Standard output that stops taking bytes (a full disk) anywhere, in the
// first line or in the echo at the end, makes the run an error.
TEST(Vorncfg, AReportCutShortIsAnError)
{
    const std::string file = "Host *\nPort 1\nFrobnicate x\n";
    outcome whole = explain({"web1"}, file);
    ASSERT_EQ(whole.status, EXPLAIN_FINDINGS);
    for (std::size_t room : {std::size_t(0), std::size_t(10), whole.out.size() - 1}) {
        SCOPED_TRACE(room);
        fresh(file, "", 4096);
        fake::output_room = room;
        outcome r = run_now(run_explainer, {"web1"});
        EXPECT_EQ(r.status, EXPLAIN_UNWRITTEN);
        EXPECT_EQ(r.err, "vorncfg: the report could not be written\n");
        EXPECT_EQ(r.out, whole.out.substr(0, room));
    }
}

TEST(Vorncfg, RoomForEveryEntryOfTheKeywordTable)
{
    EXPECT_LE(KEYWORD_COUNT, KEYWORD_TABLE_ROOM);
}

// The trace names each field by the keyword table's place: a table in
// another order would name the wrong one.
TEST(Vorncfg, TracedFieldsInTheOrderOfTheKeywordTable)
{
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Hostname", "the host"}, {"Port", "-p"}, {"Term", "-t"}, {"Keymap", "-k"},
        {"Mode", "-m"}, {"User", "the user"}, {"UsePrivilegedPort", "-P"},
    };
    ASSERT_EQ(static_cast<std::size_t>(KEYWORD_COUNT), expected.size());
    for (int i = 0; i < KEYWORD_COUNT; ++i) {
        EXPECT_EQ(KEYWORD_TABLE[i].keyword, expected[i].first);
        EXPECT_EQ(TRACED_FIELDS[i], expected[i].second);
    }
}

TEST(Vorncfg, OneEditApart)
{
    struct pair_case {
        const char* a;
        const char* b;
        int expected;
    };
    const std::vector<pair_case> cases = {
        {"Hostnmae", "Hostname", 1}, {"hostnam", "Hostname", 1}, {"Hostnamex", "Hostname", 1},
        {"Hostnane", "Hostname", 1}, {"PORT", "Port", 0},        {"Hostname", "Hostname", 0},
        {"Hsotnmae", "Hostname", 0}, {"Pt", "Port", 0},          {"", "P", 1},
        {"oPrt", "Port", 1},         {"Potr", "Port", 1},        {"Portt", "Port", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(one_edit_apart(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

} // namespace
