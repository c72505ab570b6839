#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/argv.hpp"
#include "support/fake_platform.hpp"
#include "launcher/backend.hpp"
#include "launcher/settings.hpp"

namespace {

std::vector<std::string> entries()
{
    std::vector<std::string> result;
    int i = 0;
    for (; i < BACKEND_ARGV_SLOTS && backend_argv[i] != nullptr; ++i)
        result.push_back(backend_argv[i]);
    EXPECT_LT(i, BACKEND_ARGV_SLOTS) << "no terminating null pointer";
    return result;
}

std::vector<std::string> numbered(int count)
{
    std::vector<std::string> args;
    for (int i = 1; i <= count; ++i)
        args.push_back("a" + std::to_string(i));
    return args;
}

int build(std::vector<std::string>& args)
{
    std::vector<char*> argv = argv_of(args);
    return build_backend_argv(static_cast<int>(args.size()), argv.data());
}

void set_everything()
{
    connection_record& s = connection_settings;
    s.flag_g = s.flag_S = s.flag_C = s.flag_n = 1;
    s.port = "22";
    s.arg_s = "x";
    s.term = "vt100";
    s.keymap = "de";
    s.mode = "fast";
    s.privileged_port = 1;
    s.user = "bob";
}

TEST(BackendArgv, HostAloneGivesProgramAndHost)
{
    reset_connection_settings();
    connection_settings.host = "srv";
    std::vector<std::string> none;
    EXPECT_EQ(build(none), 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"vornd386", "srv"}));
}

TEST(BackendArgv, EntriesFollowTheFixedOrder)
{
    reset_connection_settings();
    set_everything();
    connection_settings.host = "srv";
    std::vector<std::string> args = {"ls", "-l"};
    EXPECT_EQ(build(args), 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"vornd386", "-g", "-p", "22", "-s", "x", "-t", "vt100",
                                                   "-k", "de", "-m", "fast", "-P", "-S", "-C", "-n", "bob",
                                                   "srv", "ls", "-l"}));
}

TEST(BackendArgv, EmptyValuesAreEntriesAndUnsetOnesAreNot)
{
    reset_connection_settings();
    connection_settings.port = "";
    connection_settings.user = "";
    connection_settings.host = "";
    std::vector<std::string> none;
    build(none);
    EXPECT_EQ(entries(), (std::vector<std::string>{"vornd386", "-p", "", "", ""}));
}

TEST(BackendArgv, PrivilegedPortOnlyWhenAboveZero)
{
    for (std::int16_t value : {-5, -1, 0, 1}) {
        reset_connection_settings();
        connection_settings.host = "h";
        connection_settings.privileged_port = value;
        std::vector<std::string> none;
        build(none);
        EXPECT_EQ(entries().size(), value > 0 ? 3u : 2u) << value;
    }
}

TEST(BackendArgv, ThirtyOneEntriesFitAndMoreAreReported)
{
    struct {
        bool all_options;
        int arguments;
        int fits;
        std::size_t entries;
    } cases[] = {
        {false, 28, 1, 30}, {false, 29, 1, 31}, {false, 30, 0, 31}, {false, 40, 0, 31},
        {true, 13, 1, 31},  {true, 14, 0, 31},  {true, 20, 0, 31},
    };
    for (const auto& c : cases) {
        reset_connection_settings();
        if (c.all_options)
            set_everything();
        connection_settings.host = "srv";
        std::vector<std::string> args = numbered(c.arguments);
        EXPECT_EQ(build(args), c.fits) << c.arguments;
        std::vector<std::string> got = entries();
        EXPECT_EQ(got.size(), c.entries) << c.arguments;
        EXPECT_EQ(got.back(), args[c.entries - (c.all_options ? 19 : 3)]) << c.arguments;
    }
}

TEST(PrintCommand, WritesEachEntryAfterABlank)
{
    const char* argv[] = {"vornd386", "-p", "", "bob", "my host", nullptr};
    fake::reset();
    print_command(argv);
    EXPECT_EQ(fake::out, "Command: vornd386 -p  bob my host\n");
    EXPECT_EQ(fake::err, "");
}

TEST(LaunchBackend, FlushesLaunchesTheLiteralNameAndReportsFailure)
{
    const char* argv[] = {"other", "srv", nullptr};
    fake::reset();
    launch_backend(argv);
    EXPECT_EQ(fake::flushes, 1);
    EXPECT_EQ(fake::launched_name, "vornd386");
    EXPECT_EQ(fake::launched_argv, (std::vector<std::string>{"other", "srv"}));
    EXPECT_EQ(fake::err, "vornd386: No such file or directory\n");
}

} // namespace
