// The upper halves of the 32-bit registers across INT 21h, as the DOSBox
// tests have it. They also run with TRASHREG.COM resident (DOSBOX_PRELOAD,
// see tests/CMakeLists.txt), and then every program under test gets its
// INT 21h calls back with garbage there: REGPROBE shows which is the case,
// so a run that was meant to have TRASHREG loaded cannot pass without it.
#include "dos_fixture.hpp"

#include <cstdlib>

namespace {

using namespace dos_test;

TEST_F(DosBox, UpperHalvesAfterInt21hAsThisRunHasThem)
{
    copy_dos_programs(dir.path, {"REGPROBE.COM"});
    const char* preload = std::getenv("DOSBOX_PRELOAD");
    bool trashed = preload != nullptr && *preload != '\0';
    dos_result r = run("C:\\REGPROBE.COM");
    EXPECT_EQ(r.out, trashed ? "upper halves changed: EAX ECX EDX EBX ESP EBP ESI EDI\r\n"
                             : "upper halves changed: none\r\n")
        << (trashed ? "with " + std::string(preload) + " resident" : "DOSBox's own INT 21h");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, "0");
}

} // namespace
