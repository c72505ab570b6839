// Both configuration files in place, read by the built front end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "front_end_fixture.hpp"

namespace {

struct Config : FrontEnd {
    run_result ssh_as(const std::string& path, const std::vector<std::string>& args)
    {
        program_path = path;
        return ssh(args);
    }
};

TEST_F(Config, TypicalRun)
{
    dir.write("vorn.cfg", "Host web*\nTerm vt100\nPort 22\n");
    run_result r = ssh_as("ssh", {"-p", "2222", "bob@web1", "uptime"});
    EXPECT_EQ(r.out, "Command: vornd386 -p 2222 -t vt100 bob web1 uptime\n");
    EXPECT_EQ(r.received, (std::vector<std::string>{"vornd386", "-p", "2222", "-t", "vt100", "bob", "web1", "uptime"}));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(Config, ProgramDirectoryFileFollowsTheWorkingDirectoryFile)
{
    // On POSIX the program-directory path of "C:\TOOLS\SSH.EXE" is a file
    // whose name holds the backslashes, in the working directory.
    dir.write("vorn.cfg", "Host *\nUser first\nHostname real.example\n");
    dir.write("C:\\TOOLS\\USERCONFIGFILE",
              "Host srv\nTerm from-old-name\n"
              "Host real.example\r\nUser second\r\nTerm ansi\r\nUsePrivilegedPort yes\r\nHostname final.example\r\n"
              "Host final.example\r\nTerm never\r\nHost real.example\r\nMode fast\x1AKeymap x\n");
    // vorn.cfg's Hostname decides which sections of the second file apply;
    // the second file's own Hostname wins, but its later Host lines are
    // still tested against real.example.
    run_result r = ssh_as("C:\\TOOLS\\SSH.EXE", {"srv", "ls"});
    EXPECT_EQ(r.out, "Command: vornd386 -t ansi -m fast -P first final.example ls\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Config, ProgramPathWithoutBackslashReadsFromTheRoot)
{
    dir.write("\\USERCONFIGFILE", "Host *\nPort 2022\n");
    EXPECT_EQ(ssh_as("/usr/bin/ssh", {"h"}).out, "Command: vornd386 -p 2022 h\n");
    EXPECT_EQ(ssh_as("", {"h"}).out, "Command: vornd386 -p 2022 h\n");
}

TEST_F(Config, MissingOrUnreadableFilesAreSkippedSilently)
{
    run_result r = ssh_as("ssh", {"h"});
    EXPECT_EQ(r.out, "Command: vornd386 h\n");
    EXPECT_EQ(r.err, "");

    ASSERT_EQ(mkdir((dir.path + "/vorn.cfg").c_str(), 0700), 0);
    dir.write("\\USERCONFIGFILE", "Host h\nPort 1\n");
    r = ssh_as("ssh", {"h"});
    EXPECT_EQ(r.out, "Command: vornd386 -p 1 h\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(Config, LastLineWithoutNewlineCounts)
{
    dir.write("vorn.cfg", "Host *\nUser alice");
    EXPECT_EQ(ssh_as("ssh", {"h"}).out, "Command: vornd386 alice h\n");
}

} // namespace
