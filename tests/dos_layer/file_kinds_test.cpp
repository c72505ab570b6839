// What vorncfg asks of DOS alone: why a name did not open, the name DOS
// opens for a long one, and writes that tell a full disk.
#include <string>

#include "fixture.hpp"
#include "platform/platform.hpp"

namespace {

TEST_F(DosLayer, WhyANameDidNotOpen)
{
    sim_add_file("CON", "typed");
    sim.files["CON"].device = true;
    sim_add_directory("C:\\DIR");
    sim_add_file("C:\\DIR\\FILE", "x");
    const struct {
        const char* name;
        platform_open_failure why;
    } cases[] = {
        {"missing", PLATFORM_OPEN_NOT_FOUND},
        {"C:\\NODIR\\VORN.CFG", PLATFORM_OPEN_NOT_FOUND},
        {"C:\\DIR", PLATFORM_OPEN_DIRECTORY},
        {"con", PLATFORM_OPEN_DEVICE},
        {"C:\\DIR\\FILE", PLATFORM_OPEN_OTHER}, // it opens: nothing to tell
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform_why_not_opened(c.name), c.why) << c.name;
    EXPECT_EQ(sim.open_handles, 0);
}

TEST_F(DosLayer, NamesAsDosOpensThem)
{
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"C:\\TOOLS\\USERCONFIGFILE", "C:\\TOOLS\\USERCONF"},
        {"\\USERCONFIGFILE", "\\USERCONF"},
        {"vorn.cfg", "vorn.cfg"},
        {"C:\\LONGDIRECTORY\\NAME.TEXT", "C:\\LONGDIRE\\NAME.TEX"},
        {"..\\SUBDIRECTORY\\.\\X", "..\\SUBDIREC\\.\\X"},
        {"C:ABCDEFGHIJ", "C:ABCDEFGH"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string shown(std::string(c.name).size() + 1, '#');
        platform_name_as_opened(c.name, &shown[0]);
        EXPECT_EQ(std::string(shown.c_str()), c.shown) << c.name;
    }
}

TEST_F(DosLayer, WritesThatTellAFullDisk)
{
    EXPECT_EQ(platform_write_all(PLATFORM_STDOUT, "a\nbc\n"), 1);
    EXPECT_EQ(sim.out, "a\r\nbc\r\n");
    sim.out_room = 6;
    EXPECT_EQ(platform_write_all(PLATFORM_STDOUT, "defg\n"), 1); // six bytes with the CR LF
    EXPECT_EQ(platform_write_all(PLATFORM_STDOUT, "h"), 0);
    EXPECT_EQ(platform_write_all(PLATFORM_STDOUT, "\n"), 0);
    EXPECT_EQ(sim.out, "a\r\nbc\r\ndefg\r\n");
}

} // namespace
