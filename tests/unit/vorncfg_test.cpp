// vorncfg over the fake platform: one small file per finding, clean files,
// the trace, and runs the front end would refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/argv.hpp"
#include "support/fake_platform.hpp"
#include "launcher/driver.hpp"
#include "launcher/options.hpp"
#include "launcher/settings.hpp"
#include "vorncfg/explainer.hpp"
#include "vorncfg/findings.hpp"

namespace {

const std::string PROGRAM = "C:\\TOOLS\\VORNCFG.COM";
const std::string PROGRAM_FILE = "C:\\TOOLS\\USERCONFIGFILE";

struct outcome {
    int status;
    std::string out, err;
};

void fresh(const std::string& working, const std::string& program_dir, std::size_t block)
{
    reset_connection_settings();
    reset_option_scanner();
    fake::reset();
    fake::block_size = block;
    if (!working.empty())
        fake::files["vorn.cfg"] = working;
    if (!program_dir.empty())
        fake::files[PROGRAM_FILE] = program_dir;
}

// `program` (vorncfg's or the front end's entry) with `args` after its own
// path, on fresh files; an empty text means no file.
outcome run_on(int (*program)(int, char**), const std::vector<std::string>& args, const std::string& working,
               const std::string& program_dir, std::size_t block)
{
    fresh(working, program_dir, block);
    std::vector<std::string> storage = {PROGRAM};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv = argv_of(storage);
    outcome r;
    r.status = program(static_cast<int>(storage.size()), argv.data());
    r.out = fake::out;
    r.err = fake::err;
    return r;
}

// vorncfg, which opens no file it leaves open and launches nothing.
outcome explain(const std::vector<std::string>& args, const std::string& working,
                const std::string& program_dir = "", std::size_t block = 4096)
{
    outcome r = run_on(run_explainer, args, working, program_dir, block);
    EXPECT_EQ(fake::open_files, 0);
    EXPECT_TRUE(fake::launched_argv.empty());
    return r;
}

// The front end itself on the same arguments and files.
outcome front_end(const std::vector<std::string>& args, const std::string& working,
                  const std::string& program_dir = "")
{
    return run_on(run_front_end, args, working, program_dir, 4096);
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> warnings_in(const std::string& out)
{
    std::vector<std::string> found;
    for (const auto& line : lines_of(out))
        if (line.find(": warning: ") != std::string::npos)
            found.push_back(line);
    return found;
}

std::string last_line(const std::string& out)
{
    std::vector<std::string> lines = lines_of(out);
    return lines.empty() ? "" : lines.back();
}

struct finding_case {
    const char* name;
    std::string file;
    std::string finding; // the one line expected, "vorn.cfg:N: warning: ..."
};

const std::string LONG_LINE = "Term " + std::string(300, 'x');

TEST(Vorncfg, EachFindingOnItsLineAndNothingElse)
{
    const std::vector<finding_case> cases = {
        {"one word", "Host *\nPort=22\n",
         "vorn.cfg:2: warning: a setting needs a keyword and a value: this line of one word is ignored"},
        {"unknown keyword, a swap away", "Host *\n  Hostnmae x\n",
         "vorn.cfg:2: warning: unknown keyword 'Hostnmae': the line is ignored (did you mean 'Hostname'?)"},
        {"unknown keyword, a letter short", "Host *\nprt 1\n",
         "vorn.cfg:2: warning: unknown keyword 'prt': the line is ignored (did you mean 'Port'?)"},
        {"unknown keyword, a letter changed", "Host *\nUsePrivilegedPorts yes\n",
         "vorn.cfg:2: warning: unknown keyword 'UsePrivilegedPorts': the line is ignored (did you mean "
         "'UsePrivilegedPort'?)"},
        {"misspelt section keyword", "Host *\nHots web1\n",
         "vorn.cfg:2: warning: unknown keyword 'Hots': the line is ignored (did you mean 'Host'?)"},
        {"unknown keyword", "Host *\nIdentityFile ~/.ssh/id\n",
         "vorn.cfg:2: warning: unknown keyword 'IdentityFile': the line is ignored"},
        {"words after the value", "Host *\nPort 22 2222\n",
         "vorn.cfg:2: warning: words after the value are ignored: '2222'"},
        {"a second pattern", "Host web1 web2\n",
         "vorn.cfg:1: warning: only the first pattern is used: 'web2' is ignored"},
        {"a long line", "Host *\n" + LONG_LINE + "\nPort 1\n",
         "vorn.cfg:2: warning: line longer than 255 bytes: the rest of it is ignored"},
        {"a long last line without LF", "Host *\n" + LONG_LINE,
         "vorn.cfg:2: warning: line longer than 255 bytes: the rest of it is ignored"},
        {"a setting before the first Host", "\n# top\nPort 22\nHost *\n",
         "vorn.cfg:3: warning: setting before the first Host line: it never applies"},
        {"Host without a pattern", "Host *\nHost   \nPort 1\n",
         "vorn.cfg:2: warning: Host without a pattern: the line is ignored"},
        {"a negated pattern", "Host !db*\nPort 1\n",
         "vorn.cfg:1: warning: a pattern beginning with '!' is taken literally, not as a negation"},
        {"UsePrivilegedPort maybe", "Host *\nUsePrivilegedPort maybe\n",
         "vorn.cfg:2: warning: UsePrivilegedPort takes yes or no: 'maybe' turns -P off for good"},
        {"a zero byte", std::string("Host *\nPort 2\0 2\nUser u\n", 24),
         "vorn.cfg:2: warning: zero byte in the line: the rest of the line is ignored"},
        {"Ctrl-Z before the end", "Host *\nPort 2\n\x1AUser u\n",
         "vorn.cfg:3: warning: Ctrl-Z before the end of the file: the rest of the file is ignored"},
        {"Ctrl-Z inside the last line", "Host *\nPort 2\x1A\n",
         "vorn.cfg:2: warning: Ctrl-Z before the end of the file: the rest of the file is ignored"},
        {"a repeated keyword", "Host *\nPort 1\nTerm t\nport 2\n",
         "vorn.cfg:4: warning: Port repeated in this section: this line never applies (line 2 decides it)"},
        {"UsePrivilegedPort after a deciding value", "Host *\nUsePrivilegedPort yes\nUsePrivilegedPort no\n",
         "vorn.cfg:3: warning: UsePrivilegedPort repeated in this section: this line never applies (line 2 "
         "decides it)"},
        {"repeated in a section that does not match", "Host db*\nUser a\nUser b\n",
         "vorn.cfg:3: warning: User repeated in this section: this line never applies (line 2 decides it)"},
    };
    for (const auto& c : cases)
        for (std::size_t block : {1u, 3u, 4096u}) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
            outcome r = explain({"web1"}, c.file, "", block);
            EXPECT_EQ(warnings_in(r.out), std::vector<std::string>{c.finding});
            EXPECT_EQ(r.status, EXPLAIN_FINDINGS);
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(last_line(r.out).rfind("Command: vornd386 ", 0), 0u);
        }
}

TEST(Vorncfg, FindingsInTheProgramDirectoryFileAndAReadError)
{
    outcome r = explain({"web1"}, "Host *\nPort 1\n", "Host x\nKeymap de fr\n");
    EXPECT_EQ(warnings_in(r.out),
              std::vector<std::string>{PROGRAM_FILE + ":2: warning: words after the value are ignored: 'fr'"});

    fresh("Host *\nPort 1\nTerm vt100\n", "", 4);
    fake::read_error_at["vorn.cfg"] = 16;
    std::vector<std::string> storage = {PROGRAM, "web1"};
    std::vector<char*> argv = argv_of(storage);
    EXPECT_EQ(run_explainer(2, argv.data()), EXPLAIN_FINDINGS);
    EXPECT_EQ(warnings_in(fake::out),
              std::vector<std::string>{"vorn.cfg:3: warning: read error: this line and the rest of the file are not read"});
    EXPECT_EQ(last_line(fake::out), "Command: vornd386 -p 1 web1");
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
        {"Hostname repeated, UsePrivilegedPort no then yes",
         "Host *\nHostname a\nHostname b\nUsePrivilegedPort no\nUsePrivilegedPort yes\n"},
        {"the same keyword in two sections", "Host web*\nPort 1\nHost *\nPort 2\n"},
        {"no files at all", ""},
    };
    for (const auto& f : files)
        for (std::size_t block : {1u, 256u, 4096u}) {
            SCOPED_TRACE(std::string(f.first) + ", blocks of " + std::to_string(block));
            outcome r = explain({"-l", "bob", "web1", "uptime"}, f.second, f.second, block);
            EXPECT_EQ(warnings_in(r.out), std::vector<std::string>{});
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
    outcome r = explain({"-p", "22", "web1", "uptime"}, working, program_dir);
    EXPECT_EQ(r.out, "vorn.cfg: read for host web1\n"
                     "vorn.cfg:1: Host web* matches web1\n"
                     "vorn.cfg:2: Port 2222: not applied, -p was set by the command line\n"
                     "vorn.cfg:3: Term vt100: sets -t vt100\n"
                     "vorn.cfg:4: UsePrivilegedPort no: leaves -P open for a later line\n"
                     "vorn.cfg:5: Host db? does not match web1\n"
                     "vorn.cfg:7: Host * matches web1\n"
                     "vorn.cfg:8: Term ansi: not applied, -t was set by vorn.cfg:3\n"
                     "vorn.cfg:9: Hostname real: replaces the host web1\n"
                     "vorn.cfg:10: warning: UsePrivilegedPort takes yes or no: 'maybe' turns -P off for good\n"
                     "vorn.cfg:10: UsePrivilegedPort maybe: turns -P off for good\n" +
                         PROGRAM_FILE + ": read for host real\n" +
                         PROGRAM_FILE + ":1: Host real matches real\n" +
                         PROGRAM_FILE + ":2: Mode fast: sets -m fast\n" +
                         PROGRAM_FILE + ":3: User alice: sets the user alice\n" +
                         PROGRAM_FILE + ":4: Term x: not applied, -t was set by vorn.cfg:3\n" +
                         PROGRAM_FILE + ":5: UsePrivilegedPort yes: not applied, -P was set by vorn.cfg:10\n"
                         "Command: vornd386 -p 22 -t vt100 -m fast alice real uptime\n");
    EXPECT_EQ(r.status, EXPLAIN_FINDINGS);

    r = explain({"-P", "@web1"}, "", "");
    EXPECT_EQ(r.out, "vorn.cfg: not found\n" + PROGRAM_FILE +
                         ": not found\nCommand: vornd386 -P web1\n");
    r = explain({"-P", "web1"}, "Host *\nUsePrivilegedPort yes\n");
    EXPECT_NE(r.out.find("vorn.cfg:2: UsePrivilegedPort yes: not applied, -P was set by the command line\n"),
              std::string::npos);
}

// Where the front end ends before its echo, vorncfg writes what it would
// write on standard error, prints no Command: line and ends with 2; where
// it echoes, vorncfg's last line is that echo. Option diagnostics are the
// front end's own and count as findings.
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        outcome ssh = front_end(c.args, c.working);
        outcome r = explain(c.args, c.working);
        EXPECT_EQ(r.status, c.status);
        std::string expected_err = ssh.err;
        std::string launch_failure = "vornd386: No such file or directory\n";
        bool echoed = ssh.out.rfind("Command:", 0) == 0;
        if (echoed)
            expected_err.erase(expected_err.size() - launch_failure.size());
        EXPECT_EQ(r.err, expected_err);
        if (echoed)
            EXPECT_EQ(last_line(r.out) + "\n", ssh.out);
        else
            EXPECT_EQ(r.out.find("Command:"), std::string::npos);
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
