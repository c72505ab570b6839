// The front end at the edges of its inputs: failing reads, configuration
// "files" that are no files, PATH entries that cannot form a path, and
// configuration values that would reach the backend as options.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "front_end_fixture.hpp"

namespace {

using Edges = FrontEnd;

// A read error ends the file; the line it cuts is dropped, never taken as
// a shorter value.
TEST_F(Edges, ReadErrorDropsTheLineInProgress)
{
    dir.write("vorn.cfg", "Host *\nPort 22\nUser bobbybobby\nHostname far.example\n");
    env.push_back("LD_PRELOAD=" + std::string(VORN_FAIL_READ_LIB));
    struct {
        const char* after;
        const char* out;
    } cases[] = {
        {"0", "Command: vornd386 srv\n"},
        {"19", "Command: vornd386 -p 22 srv\n"},            // inside "bobbybobby"
        {"31", "Command: vornd386 -p 22 bobbybobby srv\n"}, // after its line feed
        {"40", "Command: vornd386 -p 22 bobbybobby srv\n"}, // inside the Hostname line
        {"1000", "Command: vornd386 -p 22 bobbybobby far.example\n"},
    };
    for (const auto& c : cases) {
        env.push_back(std::string("VORN_FAIL_READ_AFTER=") + c.after);
        run_result r = ssh({"srv"});
        env.pop_back();
        EXPECT_EQ(r.out, c.out) << "read fails after " << c.after << " bytes";
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
    }
}

// Neither a FIFO without a writer nor an endless device may stall the run:
// both are skipped like a missing file (the run is killed after 30 s).
TEST_F(Edges, ConfigurationThatIsNoRegularFileIsSkipped)
{
    ASSERT_EQ(mkfifo((dir.path + "/vorn.cfg").c_str(), 0600), 0);
    dir.write("\\USERCONFIGFILE", "Host *\nPort 7\n");
    run_result r = ssh({"srv"});
    EXPECT_EQ(r.out, "Command: vornd386 -p 7 srv\n");
    EXPECT_EQ(r.status, 0);

    ASSERT_EQ(unlink((dir.path + "/vorn.cfg").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir.path + "/vorn.cfg").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir.path + "/\\USERCONFIGFILE.tmp").c_str()), 0);
    ASSERT_EQ(rename((dir.path + "/\\USERCONFIGFILE.tmp").c_str(), (dir.path + "/\\USERCONFIGFILE").c_str()), 0);
    r = ssh({"srv"});
    EXPECT_EQ(r.out, "Command: vornd386 srv\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(Edges, PathEntryTooLongForAPathIsPassedOver)
{
    env[0] = "PATH=/" + std::string(5000, 'x') + ":" + VORN_BACKEND_DIR;
    run_result r = ssh({"srv"});
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.launched);
    EXPECT_EQ(r.status, 0);
}

// A host or user name from a configuration file that the backend would
// read as an option is refused; the command line's own values pass.
TEST_F(Edges, ConfigurationNamesThatReadAsOptionsAreRefused)
{
    const std::string many_arguments(40, 'a');
    struct {
        const char* config;
        std::vector<std::string> args;
        const char* err; // empty: the run goes on
        const char* out;
    } cases[] = {
        {"Host *\nUser -s\n", {"srv"}, "ssh: refusing user name '-s': it would be read as an option\n", ""},
        {"Host *\nHostname -oX\n", {"srv"}, "ssh: refusing host name '-oX': it would be read as an option\n", ""},
        {"Host *\nUser -s\nHostname -oX\n", {"srv"},
         "ssh: refusing host name '-oX': it would be read as an option\n", ""},
        {"Host *\nUser --\n", {"srv", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p",
                               "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "1", "2", "3", "4"},
         "ssh: refusing user name '--': it would be read as an option\n", ""},
        {"Host *\nUser -\nHostname -\n", {"srv"}, "", "Command: vornd386 - -\n"},
        {"Host *\nUser x-\nHostname a-b\n", {"srv"}, "", "Command: vornd386 x- a-b\n"},
        {"Host *\nUser -s\n", {"-l", "-x", "srv"}, "", "Command: vornd386 -x srv\n"},
        {"Host *\nUser -s\n", {"--", "-y@srv"}, "", "Command: vornd386 -y srv\n"},
        {"", {"--", "-odd"}, "", "Command: vornd386 -odd\n"},
        {"Host -odd\nPort 1\n", {"--", "-odd"}, "", "Command: vornd386 -p 1 -odd\n"},
    };
    for (const auto& c : cases) {
        dir.write("vorn.cfg", c.config);
        run_result r = ssh(c.args);
        EXPECT_EQ(r.err, c.err) << c.config;
        EXPECT_EQ(r.out, c.out) << c.config;
        EXPECT_EQ(r.launched, *c.err == '\0') << c.config;
        EXPECT_EQ(r.status, *c.err == '\0' ? 0 : 1) << c.config;
    }
}

} // namespace
