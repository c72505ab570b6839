// SSH.COM at the limits of DOS: long and odd PATH settings, exact
// environment blocks, a crowded memory, raw command tails, backends that
// EXEC refuses and a Ctrl-C. The test tools ENVRUN, LOWMEM, RAWTAIL and
// CTRLC start it the way other programs do.
#include "dos_fixture.hpp"

namespace {

using namespace dos_test;

// An environment block as DOS builds it: the strings, a zero byte, the
// string count and the program's path.
std::string environment_block(const std::vector<std::string>& strings, const std::string& program = "C:\\SSH.COM")
{
    std::string block;
    for (const std::string& s : strings)
        block += s + '\0';
    block += '\0'; // ends the strings; with none, it is the block's first byte
    block += std::string("\1\0", 2) + program + '\0';
    return block;
}

struct DosLimits : DosBox {
    void SetUp() override
    {
        DosBox::SetUp();
        if (!IsSkipped())
            copy_dos_programs(dir.path, {"EXECLOG.COM"});
    }

    // Runs `program` `tail` with exactly the environment `strings` (and
    // the record variable), through ENVRUN.
    dos_result run_with_environment(std::vector<std::string> strings, const std::string& tail,
                                    const std::string& program = "C:\\SSH.COM")
    {
        strings.push_back("VORNREC=C:\\RECORD.TXT");
        dir.write("ENV.BIN", environment_block(strings));
        return run("C:\\ENVRUN.COM C:\\ENV.BIN " + program + " " + tail);
    }

    void backend_in(const std::string& folder_name)
    {
        folder(folder_name);
        copy_dos_programs(dir.path + "/" + folder_name, {"VORND386.COM"});
    }
};

const std::string NOT_FOUND = "vornd386: No such file or directory\r\n";

TEST_F(DosLimits, PathEntriesTooLongForADosPathArePassedOver)
{
    unlink((dir.path + "/VORND386.COM").c_str());
    // 157 and 250 bytes: the search goes on and ends with the usual report.
    for (int x : {154, 247})
        expect_not_launched(run_with_environment({"PATH=C:\\NONE;C:\\" + std::string(x, 'X')}, "srv"),
                            "Command: vornd386 srv\r\n", NOT_FOUND);
    backend_in("BIN");
    dos_result r = run_with_environment({"PATH=C:\\" + std::string(300, 'Y') + ";C:\\BIN"}, "srv");
    EXPECT_EQ(r.path, "C:\\BIN\\VORND386.COM");
    EXPECT_EQ(r.status, "0");
}

TEST_F(DosLimits, EveryEntryOfALongPathIsTried)
{
    unlink((dir.path + "/VORND386.COM").c_str());
    backend_in("LAST");
    std::string filler = "C:\\" + std::string(60, 'A');
    std::string path = "PATH=" + filler + ";" + filler + ";" + filler + ";" + filler + ";C:\\LAST";
    dos_result r = run_with_environment({path}, "srv");
    EXPECT_EQ(r.path, "C:\\LAST\\VORND386.COM");

    // C:\BINARY;C:\BIN across byte 255 of the value: never C:\BI.
    backend_in("BI");
    backend_in("BIN");
    std::string before(255 - 3, 'Q'); // "C:\" + the Qs end at byte 255 of the value
    r = run_with_environment({"PATH=C:\\" + before + ";C:\\BINARY;C:\\BIN"}, "srv");
    EXPECT_EQ(r.path, "C:\\BIN\\VORND386.COM");
}

TEST_F(DosLimits, EmptyPathEntryIsTheRootOfTheDrive)
{
    backend_in("B2");
    backend_in("WORK");
    unlink((dir.path + "/WORK/VORND386.COM").c_str());
    dos_result r = run("C:\\SSH.COM srv", "CD WORK\nSET PATH=C:\\NONE;;C:\\B2\n");
    EXPECT_TRUE(r.launched);
    EXPECT_EQ(r.path, "C:\\VORND386.COM");
}

TEST_F(DosLimits, DirectoryNamedLikeTheBackendIsPassedOver)
{
    unlink((dir.path + "/VORND386.COM").c_str());
    folder("VORND386.COM");
    copy(DOS_BUILD + "/VORND386.COM", "VORND386.EXE");
    dos_result r = run("SSH.COM srv");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.path, "C:\\VORND386.EXE");
}

// An EXE whose header asks for 960 KB beyond its 16-byte image: no DOS has
// the memory, so every DOS refuses it for the same reason. (Not 0FFFFh
// paragraphs: FreeDOS's EXEC adds them to the image's one in 16 bits and
// runs the program.)
std::string exe_beyond_memory()
{
    const unsigned char header[32] = {
        'M', 'Z', 0x30, 0, 1, 0, // 48 bytes in the last (only) page
        0, 0, 2, 0,              // no relocations, a header of 2 paragraphs
        0, 0xF0, 0, 0xF0,        // at least (and at most) 0F000h paragraphs more
        0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x1C, 0, // SS:SP 0:100h, CS:IP 0:0
    };
    std::string image = "\xB8\x00\x4C\xCD\x21"; // mov ax,4C00h; int 21h
    return std::string(reinterpret_cast<const char*>(header), sizeof header) + image + std::string(11, '\0');
}

TEST_F(DosLimits, RefusedByExecWithTheRealReason)
{
    // The reason is DOS's own (EXEC's 08h); the text for it is ours.
    unlink((dir.path + "/VORND386.COM").c_str());
    dir.write("VORND386.EXE", exe_beyond_memory());
    expect_not_launched(run("SSH.COM srv"), "Command: vornd386 srv\r\n", "vornd386: Not enough memory\r\n");
}

TEST_F(DosLimits, ExecGetsTheBackendsAbsoluteName)
{
    // The names EXEC was handed, as EXECLOG records them from DS:DX: its
    // own start of SSH.COM first. The working directory is C:\WORK.
    struct name_case {
        std::string path_setting;
        std::vector<std::string> backends;
        std::string expected;
    };
    const name_case cases[] = {
        {"", {"WORK"}, "C:\\WORK\\VORND386.COM"},                     // the working directory
        {"SET PATH=BIN\n", {"WORK/BIN"}, "C:\\WORK\\BIN\\VORND386.COM"}, // a relative entry
        {"SET PATH=C:BIN\n", {"WORK/BIN"}, "C:\\WORK\\BIN\\VORND386.COM"}, // the drive's own directory
        {"SET PATH=C:\\NONE;;C:\\B2\n", {"", "B2"}, "C:\\VORND386.COM"}, // an empty entry: the root
        {"SET PATH=c:\\b2\n", {"B2"}, "C:\\B2\\VORND386.COM"},          // upper case, as DOS writes names
    };
    unlink((dir.path + "/VORND386.COM").c_str());
    for (const name_case& c : cases) {
        folder("WORK");
        for (const std::string& where : c.backends)
            if (where.empty())
                copy_dos_programs(dir.path, {"VORND386.COM"});
            else
                backend_in(where);
        dos_result r = run("C:\\EXECLOG.COM C:\\EXEC.TXT C:\\SSH.COM srv", "CD WORK\n" + c.path_setting);
        EXPECT_EQ(read_file(dir.path + "/EXEC.TXT"), "C:\\SSH.COM\r\n" + c.expected + "\r\n") << c.path_setting;
        EXPECT_EQ(r.path, c.expected); // the backend's own path, as DOS copied it
        EXPECT_EQ(r.status, "0");
        for (const std::string& where : c.backends)
            unlink((dir.path + "/" + (where.empty() ? "" : where + "/") + "VORND386.COM").c_str());
    }
}

TEST_F(DosLimits, TailEndsAtItsFirstCarriageReturn)
{
    // The length byte counts the CR, as some programs pass it.
    std::string tail = " -p 22 srv ls\r";
    dir.write("TAIL.BIN", static_cast<char>(tail.size()) + tail + "\r");
    dos_result r = run("C:\\RAWTAIL.COM C:\\TAIL.BIN C:\\SSH.COM");
    EXPECT_EQ(r.out, "Command: vornd386 -p 22 srv ls\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.tail, "-p 22 srv ls");
}

TEST_F(DosLimits, BackendTailOf126CharactersLaunchesAnd127IsRefused)
{
    dir.write("VORN.CFG", "Host a\r\nHostname " + std::string(126, 'h') + "\r\nHost b\r\nHostname " +
                              std::string(127, 'h') + "\r\n");
    dos_result r = run("SSH.COM a");
    EXPECT_TRUE(r.launched);
    EXPECT_EQ(r.tail, std::string(126, 'h'));
    expect_not_launched(run("SSH.COM b"), "Command: vornd386 " + std::string(127, 'h') + "\r\n",
                        "vornd386: Arg list too big\r\n");
}

TEST_F(DosLimits, TooSmallABlockEndsQuietlyAndLeavesMemoryWhole)
{
    dos_result before = run("SSH.COM srv");
    // Room for the PSP and the image and 1 KB more: DOS loads it, but that
    // is far less than its .bss, heap and stack need.
    std::size_t image = read_file(DOS_BUILD + "/SSH.COM").size();
    std::string paragraphs = std::to_string((256 + image + 15) / 16 + 64);
    dos_result r = run("C:\\LOWMEM.COM " + paragraphs + " C:\\SSH.COM srv");
    expect_not_launched(r, "", "");
    EXPECT_EQ(r.memory_after, before.memory_after);
    // 4,000 paragraphs are enough (bench/dos_memory.sh prints the least
    // SSH.COM needs), and still less than the 64 KB segment: the stack
    // starts at the block's end.
    r = run("C:\\LOWMEM.COM 4000 C:\\SSH.COM srv");
    EXPECT_EQ(r.out, "Command: vornd386 srv\r\n");
    EXPECT_TRUE(r.launched);
    EXPECT_EQ(r.memory_after, before.memory_after);
}

// Ctrl-C pressed while SSH.COM reads a long configuration file (BREAK ON;
// the 20th read of its 25 blocks of 8 KB): a real DOS kernel calls INT 23h, which
// ends the run there, before the echo, with memory and the interrupt
// vectors as they were (CTRLC names any vector changed). DOSBox's DOS
// never checks for Ctrl-C during reads: there the run ends as usual.
TEST_F(DosLimits, CtrlCDuringALongConfigurationReadEndsTheRun)
{
    copy_dos_programs(dir.path, {"CTRLC.COM"});
    std::string lines;
    for (int n = 0; n < 8000; ++n)
        lines += "Host h" + std::to_string(n) + "\r\n  Port " + std::to_string(n) + "\r\n";
    ASSERT_GT(lines.size(), 24u * 8192); // the break falls well inside the file
    dir.write("VORN.CFG", lines);
    dos_result before = run("SSH.COM h5");
    ASSERT_EQ(before.out, "Command: vornd386 -p 5 h5\r\n");
    dos_result r = run("C:\\CTRLC.COM 20 C:\\SSH.COM h5", "BREAK ON\n");
    if (!on_freedos()) {
        EXPECT_EQ(r.out, before.out);
        EXPECT_TRUE(r.launched);
        return;
    }
    EXPECT_EQ(r.out, "ended by Ctrl-C\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(r.launched);
    EXPECT_EQ(r.memory_after, before.memory_after);
}

TEST_F(DosLimits, BackendLosesOnlyWhatSshHolds)
{
    // A 60-byte and a 2 KB environment. The stand-in started directly and
    // through SSH.COM gets the same strings, so DOS gives both of its
    // copies one size: what it loses through SSH.COM is what SSH.COM holds
    // (its block: PSP, launch stub and the path C:\VORND386.COM, 1,216
    // bytes; its environment block as DOS made it; their two MCBs) and no
    // fragment besides. How large DOS makes an
    // environment copy is DOS's own: DOSBox adds spare bytes, MS-DOS none.
    for (int size : {60, 2048}) {
        std::vector<std::string> strings = {"PATH=C:\\"};
        std::string block = environment_block(strings) + "VORNREC=C:\\RECORD.TXT" + '\0';
        strings.push_back("FILL=" + std::string(size - block.size() - 6, 'f'));
        dos_result direct = run_with_environment(strings, "srv", "C:\\VORND386.COM");
        dos_result r = run_with_environment(strings, "srv");
        ASSERT_TRUE(r.launched) << size;
        EXPECT_LE(std::stoi(r.held), 1216) << size;
        int used = static_cast<int>(environment_block(strings).size()) + 22; // with VORNREC
        EXPECT_GE(std::stoi(r.held_environment), (used + 15) / 16 * 16) << size;
        EXPECT_EQ(std::stoi(direct.memory) - std::stoi(r.memory),
                  std::stoi(r.held) + std::stoi(r.held_environment) + 32)
            << size;
        EXPECT_EQ(r.memory_after, run("SSH.COM srv").memory_after);
    }
}

} // namespace
