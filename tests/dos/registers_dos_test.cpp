// The resident programs a run has, as the DOS tests see them. The tests
// also run with TRASHREG.COM resident (DOS_PRELOAD, see tests/CMakeLists.txt),
// and then every program under test gets its INT 21h calls back with
// garbage in the upper halves of the 32-bit registers, and with
// STACKUSE.COM resident, which takes 512 bytes (or DOS_PRELOAD_ARGS) of
// the caller's stack on every INT 21h call: REGPROBE shows which is the
// case, so a run that was meant to have one loaded cannot pass without it.
#include "dos_fixture.hpp"

#include <cstdlib>

namespace {

using namespace dos_test;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

TEST_F(DosBox, ResidentProgramsAsThisRunHasThem)
{
    copy_dos_programs(dir.path, {"REGPROBE.COM"});
    std::string preload = environment("DOS_PRELOAD");
    std::string program = preload.substr(preload.rfind('/') + 1);
    std::string depth = environment("DOS_PRELOAD_ARGS");
    bool trashed = program == "TRASHREG.COM";
    int filled = program == "STACKUSE.COM" ? std::stoi(depth.empty() ? "512" : depth) : 0;
    dos_result r = run("C:\\REGPROBE.COM");
    EXPECT_EQ(r.out, std::string(trashed ? "upper halves changed: EAX ECX EDX EBX ESP EBP ESI EDI\r\n"
                                         : "upper halves changed: none\r\n") +
                         "stack filled: " + std::to_string(filled) + " bytes\r\n")
        << (preload.empty() ? "DOS's own INT 21h" : "with " + preload + " resident");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, "0");
}

} // namespace
