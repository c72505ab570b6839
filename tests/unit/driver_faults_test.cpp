// The whole front end over the fake platform, with every fault the real
// platforms can produce: a refused allocation, a read error, a file that
// cannot be opened, a failing launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/argv.hpp"
#include "support/fake_platform.hpp"
#include "launcher/driver.hpp"
#include "launcher/options.hpp"
#include "launcher/settings.hpp"

namespace {

const char* const WORKING_FILE =
    "Host web*\nTerm vt100\nHost x*\nPort 1\nHost *\nHostname real\nMode fast\n";
const char* const PROGRAM_FILE = "Host real\nKeymap de\nUser alice\nHost r*\nHostname final\n";

struct run_outcome {
    int status;
    std::string out;
    std::string err;
    std::vector<std::string> launched;
};

// The typical run "ssh -p 2222 web1 uptime" from C:\TOOLS with both files,
// on a fresh process-wide state and the faults the test has set up in `setup`.
template <typename Setup> run_outcome typical_run(Setup setup)
{
    reset_connection_settings();
    reset_option_scanner();
    fake::reset();
    fake::files["vorn.cfg"] = WORKING_FILE;
    fake::files["C:\\TOOLS\\USERCONFIGFILE"] = PROGRAM_FILE;
    setup();
    std::vector<std::string> storage = {"C:\\TOOLS\\SSH.COM", "-p", "2222", "web1", "uptime"};
    std::vector<char*> argv = argv_of(storage);
    run_outcome r;
    r.status = run_front_end(static_cast<int>(storage.size()), argv.data());
    r.out = fake::out;
    r.err = fake::err;
    r.launched = fake::launched_argv;
    EXPECT_EQ(fake::open_files, 0);
    return r;
}

std::string command_of(const std::vector<std::string>& argv)
{
    std::string line = "Command:";
    for (const auto& entry : argv)
        line += " " + entry;
    return line + "\n";
}

// True when `part` is `whole` with some entries left out, in order.
bool is_subsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole)
{
    std::size_t at = 0;
    for (const auto& entry : whole)
        if (at < part.size() && part[at] == entry)
            ++at;
    return at == part.size();
}

const std::vector<std::string> FULL = {"vornd386", "-p", "2222", "-t", "vt100", "-k", "de",
                                       "-m", "fast", "alice", "final", "uptime"};

TEST(FrontEndFaults, TypicalRunWithoutFaults)
{
    run_outcome r = typical_run([] {});
    EXPECT_EQ(r.launched, FULL);
    EXPECT_EQ(r.out, command_of(FULL));
    EXPECT_EQ(r.err, "vornd386: No such file or directory\n");
    EXPECT_EQ(r.status, 1);
}

// Each allocation of the run refused in turn: the first (the program's
// directory) ends the run silently with status 1; any later one only
// loses the value it was for, leaves a section unapplied, or (a search's
// scratch) changes nothing at all. The vector
// never holds a value no source gave, and the host is always one that a
// source named along the way.
TEST(FrontEndFaults, EachAllocationRefusedInTurn)
{
    typical_run([] {});
    const long requests = fake::allocations;
    ASSERT_GE(requests, 6);
    for (long refused = 1; refused <= requests; ++refused) {
        run_outcome r = typical_run([refused] { fake::refused_allocation = refused; });
        if (refused == 1) {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(r.launched.empty());
            continue;
        }
        SCOPED_TRACE("allocation " + std::to_string(refused) + " refused");
        ASSERT_GE(r.launched.size(), 3u);
        std::vector<std::string> without_host = r.launched, full_without_host = FULL;
        std::string host = r.launched[r.launched.size() - 2];
        without_host.erase(without_host.end() - 2);
        full_without_host.erase(full_without_host.end() - 2);
        EXPECT_TRUE(host == "web1" || host == "real" || host == "final") << host;
        EXPECT_TRUE(is_subsequence(without_host, full_without_host));
        EXPECT_EQ(r.launched[1], "-p");
        EXPECT_EQ(r.launched[2], "2222");
        EXPECT_EQ(r.out, command_of(r.launched));
        EXPECT_EQ(r.err, "vornd386: No such file or directory\n");
    }
}

TEST(FrontEndFaults, PlatformFaultTable)
{
    struct {
        const char* name;
        void (*setup)();
        std::vector<std::string> launched;
        const char* err;
    } cases[] = {
        {"the working-directory file cannot be opened", [] { fake::files.erase("vorn.cfg"); },
         {"vornd386", "-p", "2222", "web1", "uptime"}, "vornd386: No such file or directory\n"},
        {"read error inside 'Mode fast'", [] { fake::read_error_at["vorn.cfg"] = 62; },
         {"vornd386", "-p", "2222", "-t", "vt100", "-k", "de", "alice", "final", "uptime"},
         "vornd386: No such file or directory\n"},
        {"read error inside the second file's Hostname line",
         [] { fake::read_error_at["C:\\TOOLS\\USERCONFIGFILE"] = 45; },
         {"vornd386", "-p", "2222", "-t", "vt100", "-k", "de", "-m", "fast", "alice", "real", "uptime"},
         "vornd386: No such file or directory\n"},
        {"the launch fails with another error", [] { fake::launch_error = 7; }, FULL,
         "vornd386: Argument list too long\n"},
    };
    for (const auto& c : cases) {
        run_outcome r = typical_run(c.setup);
        EXPECT_EQ(r.launched, c.launched) << c.name;
        EXPECT_EQ(r.out, command_of(c.launched)) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
        EXPECT_EQ(r.status, 1) << c.name;
    }
}

} // namespace
