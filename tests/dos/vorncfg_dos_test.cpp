// VORNCFG.COM in DOSBox beside SSH.COM: the same files, the same command
// lines; its last line is SSH.COM's echo, in CR LF text mode, and its exit
// status is read back with IF ERRORLEVEL.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "support/run_program.hpp"
#include "support/dosbox.hpp"

namespace {

struct dos_run {
    std::string out, err, status;
};

// One batch, several runs: run N writes OUTN.TXT, ERRN.TXT and STATN.TXT.
struct VorncfgDos : ::testing::Test {
    temp_dir dir;
    std::vector<std::string> commands;

    void SetUp() override
    {
        std::string why = dos_tests_cannot_run("VORNCFG.COM");
        if (!why.empty())
            GTEST_SKIP() << why << ": DOS end-to-end tests skipped";
        mkdir((dir.path + "/TOOLS").c_str(), 0700);
        copy_dos_programs(dir.path + "/TOOLS", {"SSH.COM", "VORNCFG.COM"});
        copy_dos_programs(dir.path, {"ERRTO.COM", "VORND386.COM"});
    }

    // Adds a run of `command` (a program and its tail); returns its number.
    std::size_t add(const std::string& command)
    {
        commands.push_back(command);
        return commands.size() - 1;
    }

    std::vector<dos_run> run_all()
    {
        std::string batch = "@ECHO OFF\nSET VORNREC=C:\\RECORD.TXT\n";
        for (std::size_t n = 0; n < commands.size(); ++n) {
            std::string id = std::to_string(n);
            batch += "C:\\ERRTO.COM C:\\ERR" + id + ".TXT " + commands[n] + " >C:\\OUT" + id + ".TXT\n";
            // IF ERRORLEVEL n holds for every status of n or more: test from the top.
            for (int status = 3; status >= 0; --status)
                batch += "IF ERRORLEVEL " + std::to_string(status) + " GOTO R" + id + "S" +
                         std::to_string(status) + "\n";
            for (int status = 0; status <= 3; ++status)
                batch += ":R" + id + "S" + std::to_string(status) + "\nECHO " + std::to_string(status) +
                         " >C:\\STAT" + id + ".TXT\nGOTO R" + id + "END\n";
            batch += ":R" + id + "END\n";
        }
        EXPECT_TRUE(run_in_dos(dir.path, batch)) << dos_run_log(dir.path);
        std::vector<dos_run> runs;
        for (std::size_t n = 0; n < commands.size(); ++n) {
            std::string id = std::to_string(n);
            dos_run r;
            r.out = read_file(dir.path + "/OUT" + id + ".TXT");
            r.err = read_file(dir.path + "/ERR" + id + ".TXT");
            r.status = read_file(dir.path + "/STAT" + id + ".TXT");
            r.status = r.status.substr(0, r.status.find_first_of(" \r\n"));
            runs.push_back(r);
        }
        return runs;
    }
};

std::string last_line(const std::string& out)
{
    if (out.size() < 2)
        return "";
    std::size_t start = out.rfind('\n', out.size() - 2);
    return out.substr(start == std::string::npos ? 0 : start + 1);
}

// The least memory VORNCFG.COM runs in, in paragraphs: its link's
// __memory_needed (image, .bss, stack reserve and least heap), rounded up.
unsigned least_paragraphs()
{
    std::string map = read_file(DOS_BUILD + "/VORNCFG.COM.map");
    std::size_t at = map.find("__memory_needed = ");
    EXPECT_NE(at, std::string::npos);
    std::size_t line = map.rfind('\n', at);
    unsigned long bytes = std::stoul(map.substr(line + 1, at - line - 1), nullptr, 16);
    return static_cast<unsigned>((bytes + 15) / 16);
}

// The program-directory file is named as DOS opens it: USERCONF.
TEST_F(VorncfgDos, BesideSshComWithBothFiles)
{
    dir.write("VORN.CFG", "Port 1\r\nHost web* db*\r\n  Term vt100\r\n  Prot 22\r\n  IdentityFile x\r\n"
                          "Host *\r\n  Hostname real\r\n\x1A");
    // "\USERCONFIGFILE" opens USERCONF beside the program.
    dir.write("TOOLS/USERCONF", "Host real\r\nUser alice\r\nUsePrivilegedPort maybe\r\n");
    std::size_t explained = add("C:\\TOOLS\\VORNCFG.COM -p 2222 web1 uptime");
    std::size_t echoed = add("C:\\TOOLS\\SSH.COM -p 2222 web1 uptime");
    std::vector<dos_run> runs = run_all();
    const dos_run& r = runs[explained];
    EXPECT_EQ(r.out, "vorn.cfg: read for host web1\r\n"
                     "vorn.cfg:1: warning: setting before the first Host line: it never applies\r\n"
                     "vorn.cfg:2: Host web* matches web1\r\n"
                     "vorn.cfg:3: Term vt100: sets -t vt100\r\n"
                     "vorn.cfg:4: warning: unknown keyword 'Prot': did you mean 'Port'?\r\n"
                     "vorn.cfg:6: Host * matches web1\r\n"
                     "vorn.cfg:7: Hostname real: replaces the host web1\r\n"
                     "vorn.cfg:5: note: OpenSSH's IdentityFile: not used by vornd386 (1 line)\r\n"
                     "vorn.cfg: 2 warnings, 1 note\r\n"
                     "C:\\TOOLS\\USERCONF: read for host real\r\n"
                     "C:\\TOOLS\\USERCONF:1: Host real matches real\r\n"
                     "C:\\TOOLS\\USERCONF:2: User alice: sets the user alice\r\n"
                     "C:\\TOOLS\\USERCONF:3: warning: 'maybe' is neither yes nor no: -P is off for good\r\n"
                     "C:\\TOOLS\\USERCONF:3: UsePrivilegedPort maybe: turns -P off for good\r\n"
                     "C:\\TOOLS\\USERCONF: 1 warning, 0 notes\r\n"
                     "Command: vornd386 -p 2222 -t vt100 alice real uptime\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, "1");
    EXPECT_EQ(last_line(r.out), runs[echoed].out);
    EXPECT_EQ(runs[echoed].status, "0");
}

// Everything goes to standard output, which COMMAND.COM can redirect: the
// option findings, the usage line (naming vorncfg) and the help.
TEST_F(VorncfgDos, TheWholeReportOnStandardOutput)
{
    dir.write("VORN.CFG", "# sample\r\nHost web*\r\n  Port 22 #office\r\n");
    std::size_t clean = add("C:\\TOOLS\\VORNCFG.COM bob@web1");
    std::size_t no_host = add("C:\\TOOLS\\VORNCFG.COM -p");
    std::size_t illegal = add("C:\\TOOLS\\VORNCFG.COM -x web1");
    std::size_t help = add("C:\\TOOLS\\VORNCFG.COM /?");
    std::vector<dos_run> runs = run_all();
    EXPECT_EQ(runs[clean].out, "vorn.cfg: read for host web1\r\n"
                               "vorn.cfg:2: Host web* matches web1\r\n"
                               "vorn.cfg:3: Port 22: sets -p 22\r\n"
                               "vorn.cfg: 0 warnings, 0 notes\r\n"
                               "C:\\TOOLS\\USERCONF: not found\r\n"
                               "Command: vornd386 -p 22 bob web1\r\n");
    EXPECT_EQ(runs[clean].status, "0");
    EXPECT_EQ(runs[no_host].out, "C:\\TOOLS\\VORNCFG.COM: option requires an argument -- p\r\nUnknown option ?\r\n"
                                 "Usage: vorncfg [-v] [--all] [options] host|user@host [command [args]]\r\n");
    EXPECT_EQ(runs[no_host].status, "2");
    EXPECT_EQ(runs[illegal].out.rfind("C:\\TOOLS\\VORNCFG.COM: illegal option -- x\r\nUnknown option ?\r\n", 0), 0u);
    EXPECT_EQ(last_line(runs[illegal].out), "Command: vornd386 -p 22 web1\r\n");
    EXPECT_EQ(runs[illegal].status, "1");
    EXPECT_EQ(runs[help].out.rfind("Usage: vorncfg [-v] [--all] [options] host|user@host", 0), 0u);
    EXPECT_NE(runs[help].out.find("\r\nExit status: 0 no warning, 1 warnings, 2 "), std::string::npos);
    EXPECT_NE(runs[help].out.find("\r\n  --convert FILE  "), std::string::npos);
    EXPECT_EQ(runs[help].status, "0");
    for (const dos_run& r : runs)
        EXPECT_EQ(r.err, "");
}

// An OpenSSH-style file and a directory where vorn.cfg should be: every
// line of the report fits 79 columns (CR LF aside), the directory is
// skipped with why, and the last line is SSH.COM's echo.
TEST_F(VorncfgDos, AnOpenSshStyleFileIn79Columns)
{
    dir.write("TOOLS/USERCONF", read_file(std::string(VORN_SOURCE_DIR) + "/tests/data/openssh_style.cfg"));
    mkdir((dir.path + "/VORN.CFG").c_str(), 0700);
    std::vector<std::size_t> explained, echoed;
    for (const char* host : {"web2", "build-03", "build-08", "pi-attic", "legacy-1", "ci"}) {
        explained.push_back(add(std::string("C:\\TOOLS\\VORNCFG.COM ") + host));
        echoed.push_back(add(std::string("C:\\TOOLS\\SSH.COM ") + host));
    }
    std::vector<dos_run> runs = run_all();
    for (std::size_t i = 0; i < explained.size(); ++i) {
        const dos_run& r = runs[explained[i]];
        SCOPED_TRACE(r.out);
        EXPECT_EQ(r.out.rfind("vorn.cfg: warning: skipped: a directory, not a file\r\n", 0), 0u);
        EXPECT_EQ(last_line(r.out), runs[echoed[i]].out);
        EXPECT_EQ(r.status, "1");
        std::size_t start = 0;
        for (std::size_t end; (end = r.out.find("\r\n", start)) != std::string::npos; start = end + 2)
            EXPECT_LE(end - start, 79u) << r.out.substr(start, end - start);
    }
}

// The deepest stack the matcher reaches for a Host pattern: 249 '*' and a
// 'b', against "ab", nest 250 frames, and the first path fails at the
// deepest one and backtracks through every level. In the least block the
// heap, which the long User value fills further, has no room for the
// search's failure table, so the search backtracks plainly; in a 64 KB
// block it has the table. Both end as the host build does, explaining and
// checking --all; a block 256 bytes short is refused with a message and
// status 2, converting too (status 1 would say "converted, with a
// warning"). (LOWMEM gives about the block it is asked for, a paragraph
// more in DOSBox.)
TEST_F(VorncfgDos, TheDeepestHostPatternInTheLeastMemory)
{
    copy_dos_programs(dir.path, {"LOWMEM.COM"});
    const std::string user(100, 'u');
    dir.write("VORN.CFG", "Host *\r\n  User " + user + "\r\nHost " + std::string(249, '*') + "b\r\n  Port 2222\r\n");
    std::string least = "C:\\LOWMEM.COM " + std::to_string(least_paragraphs()) + " ";
    std::string short_of = "C:\\LOWMEM.COM " + std::to_string(least_paragraphs() - 16) + " ";
    std::size_t whole = add("C:\\TOOLS\\VORNCFG.COM ab");
    std::size_t whole_all = add("C:\\TOOLS\\VORNCFG.COM --all ab");
    std::size_t low = add(least + "C:\\TOOLS\\VORNCFG.COM ab");
    std::size_t low_all = add(least + "C:\\TOOLS\\VORNCFG.COM --all ab");
    std::size_t refused = add(short_of + "C:\\TOOLS\\VORNCFG.COM ab");
    std::size_t refused_convert = add(short_of + "C:\\TOOLS\\VORNCFG.COM --convert VORN.CFG");
    std::vector<dos_run> runs = run_all();
    const std::string command = "Command: vornd386 -p 2222 " + user + " ab\r\n";
    EXPECT_EQ(last_line(runs[whole].out), command) << runs[whole].out;
    EXPECT_NE(runs[whole].out.find("vorn.cfg:3: Host *****"), std::string::npos) << runs[whole].out;
    EXPECT_NE(runs[whole].out.find("... matches ab\r\n"), std::string::npos) << runs[whole].out;
    EXPECT_EQ(last_line(runs[whole_all].out), command) << runs[whole_all].out;
    EXPECT_EQ(runs[low].out, runs[whole].out);
    EXPECT_EQ(runs[low_all].out, runs[whole_all].out);
    for (std::size_t n : {whole, whole_all, low, low_all}) {
        EXPECT_EQ(runs[n].status, "0") << commands[n];
        EXPECT_EQ(runs[n].err, "") << commands[n];
    }
    for (std::size_t n : {refused, refused_convert}) {
        EXPECT_EQ(runs[n].out, "") << commands[n];
        EXPECT_EQ(runs[n].err, "VORNCFG: not enough memory\r\n") << commands[n];
        EXPECT_EQ(runs[n].status, "2") << commands[n];
    }
}

} // namespace
