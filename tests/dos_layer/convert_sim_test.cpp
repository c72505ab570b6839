// vorncfg --convert on the simulated DOS: its HostNames and the output it
// keeps until the end live in blocks DOS gives beyond the program's
// segment, and go back to DOS; where DOS has no room left, the output
// ends at a whole line with a warning.
#include <string>

#include "fixture.hpp"
#include "platform/dos/dos.hpp"
#include "vorncfg/convert/convert.hpp"

namespace {

alignas(4) char arena[16384]; // the program's own heap

// A file of `hosts` sections, each with two patterns and a HostName.
std::string hosts_file(int hosts)
{
    std::string text;
    for (int n = 0; n < hosts; ++n)
        text += "Host lab" + std::to_string(n) + " lab" + std::to_string(n) + ".local\r\n    HostName 10.0.0." +
                std::to_string(n % 250) + "\r\n    User op" + std::to_string(n) + "\r\n";
    return text;
}

int convert(const char* name)
{
    dos_heap_init(arena, arena + sizeof arena);
    char program[] = "VORNCFG", option[] = "--convert";
    char* argv[] = {program, option, const_cast<char*>(name), nullptr};
    return run_convert(3, argv);
}

TEST_F(DosLayer, ConvertKeepsWhatGrowsOutsideTheSegmentAndGivesItBack)
{
    sim_add_file("IN.CFG", hosts_file(400));
    sim.free_paragraphs = 0x8000; // 512 KB
    EXPECT_EQ(convert("IN.CFG"), CONVERT_EXACT) << sim.err;
    EXPECT_EQ(sim.err, "");
    EXPECT_NE(sim.out.find("Host lab399.local\r\n    User op399\r\n"), std::string::npos);
    EXPECT_NE(sim.out.find("Host lab0\r\n    Hostname 10.0.0.0\r\n"), std::string::npos);
    std::string tail = "Host lab0.local\r\n    Hostname 10.0.0.0\r\nHost lab0\r\n    Hostname 10.0.0.0\r\n";
    EXPECT_EQ(sim.out.substr(sim.out.size() - tail.size()), tail);
    EXPECT_TRUE(sim.blocks.empty());
    EXPECT_EQ(sim.free_paragraphs, 0x8000u);
}

TEST_F(DosLayer, ConvertWithoutRoomEndsAtAWholeLineWithAWarning)
{
    sim_add_file("IN.CFG", hosts_file(400));
    sim.free_paragraphs = 0x80; // 2 KB
    EXPECT_EQ(convert("IN.CFG"), CONVERT_WARNED);
    std::string warning = "warning: no memory: the rest is left out\r\n";
    ASSERT_EQ(sim.err.find("IN.CFG:"), 0u) << sim.err;
    EXPECT_EQ(sim.err.substr(sim.err.find(": warning:") + 2), warning);
    std::size_t at = sim.out.find("# " + warning);
    ASSERT_NE(at, std::string::npos) << sim.out;
    EXPECT_EQ(sim.out[at - 1], '\n'); // a whole line before it
    EXPECT_LT(sim.out.size(), 4000u); // 2 KB kept, the buffer, the header
    EXPECT_TRUE(sim.blocks.empty());
}

} // namespace
