// The command line SSH.COM's main receives: arguments split from the
// PSP's tail, the program path from behind the environment strings.
#include <string>
#include <vector>

#include "fixture.hpp"
#include "platform/dos/dos.hpp"

namespace {

std::vector<std::string> arguments(int argc)
{
    std::vector<std::string> result;
    for (int i = 1; i < argc; ++i)
        result.push_back(dos_argv[i]);
    EXPECT_EQ(dos_argv[argc], nullptr);
    return result;
}

struct tail_case {
    int length_byte;
    std::string bytes;
    std::vector<std::string> expected;
};

TEST_F(DosLayer, TailSplitsAtBlanksAndTabsAndEndsAtItsFirstCr)
{
    std::string long_tail;
    std::vector<std::string> many;
    for (int i = 0; i < 63; ++i) {
        long_tail += "a ";
        many.push_back("a");
    }
    long_tail += "b";
    many.push_back("b");
    const tail_case cases[] = {
        {0, "", {}},
        {4, " a b", {"a", "b"}},
        {6, "\ta  b\t", {"a", "b"}},
        {14, " -p 22 srv ls\r", {"-p", "22", "srv", "ls"}}, // the length counts the CR
        {7, " a\rb c", {"a"}},                                // a CR before the length's end
        {10, " \"\" \"x y\"", {"", "x y"}},
        {6, " a\"b c", {"ab c"}}, // an open quote runs to the end
        {127, long_tail, many},   // 64 arguments, the most a tail holds
        {200, std::string(127, 'z'), {std::string(127, 'z')}}, // a length byte past 127
    };
    for (const tail_case& c : cases) {
        sim_reset();
        sim_set_tail(c.length_byte, c.bytes + "\r");
        EXPECT_EQ(arguments(dos_read_command_line(5)), c.expected) << c.bytes;
    }
}

TEST_F(DosLayer, ProgramPathFromBehindTheEnvironmentStrings)
{
    struct path_case {
        std::string block;
        char fill; // the rest of the block's last paragraph
        int version;
        std::string expected;
    };
    const path_case cases[] = {
        {sim_environment_block("PATH=C:\\\nTEMP=C:\\T"), 0, 5, "C:\\SSH.COM"},
        {sim_environment_block(""), 0, 5, "C:\\SSH.COM"},                 // no strings at all
        {std::string("\0\0\1\0C:\\SSH.COM\0", 15), 0, 5, "C:\\SSH.COM"}, // ... written with two zero bytes
        {sim_environment_block("PATH=C:\\"), 0, 2, ""},                   // DOS 2 puts no path there
        {std::string("PATH=C:\\\0\0\1\0C:\\SSH", 18), 'p', 5, ""}, // the path has no end in the block
        {std::string("PATH=C:\\\0\0\0\0C:\\SSH.COM\0", 23), 0, 5, ""}, // the count word says none follows
        {std::string(32, 'x'), 'x', 5, ""},                                // the strings have no end
        // Strings and paths longer than the runs the walk copies at once
        // (32 bytes), and zero bytes at either side of a run's edge.
        {sim_environment_block("A=" + std::string(200, 'a') + "\nB=" + std::string(59, 'b')), 0, 5, "C:\\SSH.COM"},
        {sim_environment_block("A=" + std::string(61, 'a') + "\nB=" + std::string(62, 'b')), 0, 5, "C:\\SSH.COM"},
        {sim_environment_block("PATH=C:\\", "C:\\" + std::string(124, 'p')), 0, 5, "C:\\" + std::string(124, 'p')},
        {sim_environment_block("PATH=C:\\", "C:\\" + std::string(125, 'p')), 0, 5, ""}, // no room for its end
        {std::string(300, 'x'), 'x', 5, ""}, // no end over several runs
    };
    for (const path_case& c : cases) {
        sim_reset();
        sim_set_environment(c.block, 0, c.fill);
        dos_read_command_line(c.version);
        EXPECT_EQ(std::string(dos_argv[0]), c.expected) << c.block;
    }
    sim_reset(); // no environment block at all
    dos_read_command_line(5);
    EXPECT_EQ(std::string(dos_argv[0]), "");
}

TEST_F(DosLayer, EnvironmentVariablesStayInsideTheBlock)
{
    sim_set_environment(sim_environment_block("PATHX=no\nPATH=C:\\BIN;C:\\DOS\nPROMPT=$p$g"));
    char value[64];
    ASSERT_TRUE(dos_getenv("PATH", value, sizeof value));
    EXPECT_STREQ(value, "C:\\BIN;C:\\DOS");
    EXPECT_FALSE(dos_getenv("PAT", value, sizeof value));
    ASSERT_TRUE(dos_getenv("PROMPT", value, 4));
    EXPECT_STREQ(value, "$p$");

    // A value that runs to the block's end without its zero byte.
    sim_reset();
    sim_set_environment("A=1" + std::string(1, '\0') + "PATH=" + std::string(23, 'v'));
    ASSERT_TRUE(dos_getenv("PATH", value, sizeof value));
    EXPECT_EQ(std::string(value), std::string(23, 'v'));
    EXPECT_EQ(dos_program_path_at(), -1);
    EXPECT_FALSE(dos_getenv("NONE", value, sizeof value));
}

} // namespace
