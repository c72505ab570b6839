// The built front end run as a user would, with the stand-in backend on PATH.
#include <gtest/gtest.h>

#include <unistd.h>

#include "front_end_fixture.hpp"

namespace {

const std::string USAGE = "Usage: ssh [options] host|user@host [command [args]]\n";
const std::string BACKEND_DIR = VORN_BACKEND_DIR;

using Launcher = FrontEnd;

std::vector<std::string> backend(std::vector<std::string> rest)
{
    rest.insert(rest.begin(), "vornd386");
    return rest;
}

TEST_F(Launcher, WithoutHostPrintsUsageAndFails)
{
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"-p", "22"}, {"-g", "--"}}) {
        run_result r = ssh(args);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, USAGE);
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(r.launched);
    }
}

TEST_F(Launcher, RejectedOptionIsReportedTwiceAndTheRunGoesOn)
{
    run_result r = ssh({"-x", "host"});
    EXPECT_EQ(r.err, "ssh: illegal option -- x\nUnknown option ?\n");
    EXPECT_EQ(r.out, "Command: vornd386 host\n");
    EXPECT_EQ(r.received, backend({"host"}));
    EXPECT_EQ(r.status, 0);
}

TEST_F(Launcher, MissingOptionArgumentThenUsage)
{
    run_result r = ssh({"-p"});
    EXPECT_EQ(r.err, "ssh: option requires an argument -- p\nUnknown option ?\n" + USAGE);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.launched);
}

TEST_F(Launcher, HostArgumentForms)
{
    struct {
        std::vector<std::string> args;
        std::vector<std::string> received;
    } cases[] = {
        {{"-l", "bob", "alice@srv"}, {"alice", "srv"}},
        {{"-l", "bob", "@srv"}, {"srv"}},
        {{"alice@"}, {"alice", ""}},
        {{"a@b@c"}, {"a", "b@c"}},
        {{"-l", "bob", "srv"}, {"bob", "srv"}},
        {{"host", "-p", "22"}, {"host", "-p", "22"}},
        {{"--", "-odd"}, {"-odd"}},
        {{"--verbose", "host"}, {"host"}},
        {{"-", "ls"}, {"-", "ls"}},
        {{"-m", "fast", "host", "ls"}, {"fast", "host", "ls"}},
        {{"-p", "22", "-p", "23", "host"}, {"-p", "23", "host"}},
    };
    for (const auto& c : cases) {
        run_result r = ssh(c.args);
        EXPECT_EQ(r.received, backend(c.received)) << c.args.back();
        std::string echo = "Command:";
        for (const auto& e : backend(c.received))
            echo += " " + e;
        EXPECT_EQ(r.out, echo + "\n") << c.args.back();
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(Launcher, EveryOptionAtOnceInTheFixedOrder)
{
    run_result r = ssh({"-n", "-C", "-S", "-P", "-k", "de", "-t", "vt100", "-s", "x", "-p", "22", "-g", "-l",
                        "bob", "srv", "ls", "-l"});
    EXPECT_EQ(r.out, "Command: vornd386 -g -p 22 -s x -t vt100 -k de -P -S -C -n bob srv ls -l\n");
    EXPECT_EQ(r.received, backend({"-g", "-p", "22", "-s", "x", "-t", "vt100", "-k", "de", "-P", "-S", "-C", "-n",
                                   "bob", "srv", "ls", "-l"}));
    EXPECT_EQ(r.err, "");
}

TEST_F(Launcher, EmptyOptionValuesAreEmptyEntries)
{
    run_result r = ssh({"-p", "", "-l", "", "srv"});
    EXPECT_EQ(r.out, "Command: vornd386 -p   srv\n");
    EXPECT_EQ(r.received, backend({"-p", "", "", "srv"}));
}

TEST_F(Launcher, ThirtyOneEntriesLaunchAndMoreAreRefused)
{
    for (int count : {28, 29, 30, 45}) {
        std::vector<std::string> args = {"srv"};
        std::string echo = "Command: vornd386 srv";
        for (int i = 0; i < count; ++i) {
            args.push_back("c" + std::to_string(i));
            echo += " c" + std::to_string(i);
        }
        run_result r = ssh(args);
        if (count <= 29) {
            EXPECT_EQ(r.out, echo + "\n");
            EXPECT_EQ(r.received.size(), static_cast<std::size_t>(count + 2));
            EXPECT_EQ(r.status, 0);
        } else {
            EXPECT_EQ(r.out, "") << count;
            EXPECT_EQ(r.err, "vornd386: Argument list too long\n") << count;
            EXPECT_EQ(r.status, 1);
            EXPECT_FALSE(r.launched);
        }
    }
}

TEST_F(Launcher, BackendNotFoundIsReportedWithStatusOne)
{
    std::vector<std::vector<std::string>> environments = {
        {"PATH=/nonexistent:/also/missing", "VORND386_RECORD=.record"},
        {"VORND386_RECORD=.record"},
    };
    for (const auto& e : environments) {
        env = e;
        run_result r = ssh({"srv"});
        EXPECT_EQ(r.out, "Command: vornd386 srv\n");
        EXPECT_EQ(r.err, "vornd386: No such file or directory\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(r.launched);
    }
}

TEST_F(Launcher, WorkingDirectoryIsSearchedOnlyWhenPathNamesIt)
{
    ASSERT_EQ(symlink((BACKEND_DIR + "/vornd386").c_str(), (dir.path + "/vornd386").c_str()), 0);
    env = {"PATH=/nonexistent", "VORND386_RECORD=.record"};
    EXPECT_FALSE(ssh({"srv"}).launched);
    env = {"PATH=/nonexistent::/also/missing", "VORND386_RECORD=.record"};
    EXPECT_TRUE(ssh({"srv"}).launched);
}

TEST_F(Launcher, EchoSurvivesRedirectionAndBackendStatusPassesThrough)
{
    // Standard output is a file here: the echo must be flushed before the launch.
    env.push_back("VORND386_EXIT=7");
    run_result r = ssh({"-p", "2222", "bob@web1", "uptime"});
    EXPECT_EQ(r.out, "Command: vornd386 -p 2222 bob web1 uptime\n");
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(r.received, backend({"-p", "2222", "bob", "web1", "uptime"}));
}

TEST_F(Launcher, DiagnosticsCarryTheProgramPathAsGiven)
{
    program_path = "C:\\TOOLS\\SSH.EXE";
    run_result r = ssh({"-x", "srv"});
    EXPECT_EQ(r.err, "C:\\TOOLS\\SSH.EXE: illegal option -- x\nUnknown option ?\n");
    EXPECT_EQ(r.out, "Command: vornd386 srv\n");
    program_path = "";
    EXPECT_EQ(ssh({"-:", "srv"}).err, ": illegal option -- :\nUnknown option ?\n");
}

} // namespace
