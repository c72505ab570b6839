// The processor test in DOSBox, through test builds of SSH.COM and
// VORNCFG.COM whose test answers as a 286 would: one line on standard
// error, status 1, nothing else run. (DOSBox emulates no processor before
// the 386; tests/checks/check_cpu_entry.sh shows the code before the answer is
// 8086 code.)
#include "dos_fixture.hpp"

namespace {

using namespace dos_test;

TEST_F(DosBox, ProcessorBeforeThe386IsRefusedInTheProgramsName)
{
    const struct {
        const char* build;
        const char* message;
    } cases[] = {
        {"NO386SSH.COM", "SSH: needs an 80386 or later processor\r\n"},
        {"NO386CFG.COM", "VORNCFG: needs an 80386 or later processor\r\n"},
    };
    for (const auto& c : cases) {
        copy_dos_programs(dir.path, {c.build});
        dir.write("VORN.CFG", "Host *\r\nPort 2022\r\n");
        expect_not_launched(run(std::string("C:\\") + c.build + " -p 22 srv"), "", c.message);
    }
}

} // namespace
