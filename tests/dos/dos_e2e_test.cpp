// SSH.COM run in DOSBox as a DOS user would.
#include "dos_fixture.hpp"

namespace {

using namespace dos_test;

TEST_F(DosBox, TypicalRunWithTheWorkingDirectoryFile)
{
    dir.write("VORN.CFG", "Host web*\r\nTerm vt100\r\nPort 22\r\n\x1A");
    dos_result r = run("SSH.COM -p 2222 bob@web1 uptime", "SET VORNEXIT=0\n");
    // The port from the command line keeps out the file's Port 22, while Term fills a field still
    // open. bob@web1 comes out as user, then host.
    EXPECT_EQ(r.out, "Command: vornd386 -p 2222 -t vt100 bob web1 uptime\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, "0");
    EXPECT_EQ(r.path, "C:\\VORND386.COM");
    EXPECT_EQ(r.tail, "-p 2222 -t vt100 bob web1 uptime");
}

TEST_F(DosBox, ProgramDirectoryFileAndCtrlZ)
{
    folder("TOOLS");
    copy_dos_programs(dir.path + "/TOOLS", {"SSH.COM"});
    // "\USERCONFIGFILE" opens USERCONF: DOS cuts the name to eight characters.
    dir.write("TOOLS/USERCONF", "Host srv\r\nUser tools\r\nKeymap de\x1AUser never\r\n");
    dir.write("VORN.CFG", "Host *\r\nTerm ansi\r\nHost srv\r\nPort 2022");
    dos_result r = run("C:\\TOOLS\\SSH.COM srv");
    EXPECT_EQ(r.out, "Command: vornd386 -p 2022 -t ansi -k de tools srv\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, "0");
}

// Comment lines of CR LF that fill a file up to `size` bytes.
std::string filler(std::size_t size)
{
    std::string lines;
    while (lines.size() + 43 <= size)
        lines += "# " + std::string(36, 'c') + "\r\n";
    return lines + "#" + std::string(size - lines.size() - 3, 'c') + "\r\n";
}

// A Ctrl-Z ends each file where it stands, SSH.COM's 8 KB blocks read as
// DOS gives them: the last byte of a block, inside a setting line, right
// after a CR; the first byte of a block, inside a line begun in the one
// before; inside a comment line judged where it stands, before a section
// that would apply; and a file whose last line has no line feed.
TEST_F(DosBox, CtrlZEndsTheFileWhereverItFalls)
{
    folder("TOOLS");
    copy_dos_programs(dir.path + "/TOOLS", {"SSH.COM"});
    const std::string head = "Host srv\r\nPort 2022\r\nUser al";
    const struct {
        std::string working, program, out;
    } cases[] = {
        {filler(8191 - head.size()) + head + "\x1A" "ice\r\nTerm never\r\n", "Host srv\r\nKeymap de\r\x1A\nTerm never\r\n",
         "Command: vornd386 -p 2022 -k de al srv\r\n"},
        {filler(8190) + "# \x1A" "a comment\r\nHost srv\r\nPort 1\r\n", "Host srv\r\nUser bob\r\nPort 3",
         "Command: vornd386 -p 3 bob srv\r\n"},
        {"Host x\r\nPort 9\r\n# a\x1A" "b\r\nHost srv\r\nPort 1\r\n", "Host srv\r\nUser carol\r\n",
         "Command: vornd386 carol srv\r\n"},
    };
    for (const auto& c : cases) {
        dir.write("VORN.CFG", c.working);
        dir.write("TOOLS/USERCONF", c.program);
        dos_result r = run("C:\\TOOLS\\SSH.COM srv");
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, "0");
    }
}

TEST_F(DosBox, WorkingDirectoryComWinsOverExe)
{
    // Both names hold the same program, so only the path it reports tells which one was started.
    copy(DOS_BUILD + "/VORND386.COM", "VORND386.EXE");
    EXPECT_EQ(run("SSH.COM h").path, "C:\\VORND386.COM");
    unlink((dir.path + "/VORND386.COM").c_str());
    dos_result r = run("SSH.COM h");
    EXPECT_EQ(r.path, "C:\\VORND386.EXE");
    EXPECT_EQ(r.tail, "h");
}

TEST_F(DosBox, BackendFoundAlongPath)
{
    folder("BIN");
    folder("EMPTY");
    copy_dos_programs(dir.path + "/BIN", {"VORND386.COM"});
    unlink((dir.path + "/VORND386.COM").c_str());
    EXPECT_EQ(run("SSH.COM h", "SET PATH=Q:\\NODRIVE;C:\\EMPTY\\;C:\\BIN\n").path, "C:\\BIN\\VORND386.COM");
    EXPECT_EQ(run("SSH.COM h", "SET PATH=C:\\EMPTY;C:\\BIN\\\n").path, "C:\\BIN\\VORND386.COM");
}

TEST_F(DosBox, BackendMissing)
{
    unlink((dir.path + "/VORND386.COM").c_str());
    // PATH names the directory the backend was just removed from, so the search fails there too.
    // The Command: line is still expected, ahead of the error.
    expect_not_launched(run("SSH.COM h", "SET PATH=C:\\\n"), "Command: vornd386 h\r\n",
                        "vornd386: No such file or directory\r\n");
}

TEST_F(DosBox, TailOverLimitIsRefused)
{
    // "-t vt100 " takes 9 bytes and the host 120, so the tail would be 129, over the limit of 126.
    // It must be refused, not cut short.
    std::string host(120, 'h');
    dir.write("VORN.CFG", "Host srv\r\nHostname " + host + "\r\nTerm vt100\r\n");
    expect_not_launched(run("SSH.COM srv"), "Command: vornd386 -t vt100 " + host + "\r\n",
                        "vornd386: Arg list too big\r\n");
}

TEST_F(DosBox, BackendStatusPassesThrough)
{
    dos_result r = run("SSH.COM h", "SET VORNEXIT=7\n");
    // A status that is not zero could also come from a failed launch, so the launch is checked by
    // itself.
    EXPECT_TRUE(r.launched);
    EXPECT_EQ(r.status, "7");
}

TEST_F(DosBox, UsageAndRejectedOptions)
{
    // An option without a host gives the usage text and no Command: line.
    expect_not_launched(run("SSH.COM -p 22"), "", USAGE);

    // An unknown option is reported and dropped, but the run goes on to the backend.
    dos_result r = run("SSH.COM -x host");
    EXPECT_EQ(r.err, "C:\\SSH.COM: illegal option -- x\r\nUnknown option ?\r\n");
    EXPECT_EQ(r.out, "Command: vornd386 host\r\n");
    EXPECT_EQ(r.status, "0");
}

TEST_F(DosBox, QuotedArguments)
{
    dos_result r = run("SSH.COM -l \"\" srv \"ls -l\"");
    // The empty user remains as an argument of no bytes, which leaves two spaces here and one at
    // the start of the tail. The quotes hold `ls -l` together and are not passed on.
    EXPECT_EQ(r.out, "Command: vornd386  srv ls -l\r\n");
    EXPECT_EQ(r.tail, " srv ls -l");
}

TEST_F(DosBox, TooManyCommandArgumentsAreRefused)
{
    std::string args;
    // With "h" these make a tail of only 61 bytes, so it is the number of arguments that is
    // refused, before any Command: line.
    for (int i = 0; i < 30; ++i)
        args += " " + std::to_string(i % 10);
    expect_not_launched(run("SSH.COM h" + args), "", "vornd386: Arg list too big\r\n");
}

TEST_F(DosBox, DeepestHostPattern)
{
    std::string host(100, 'a');
    std::string stars_then_b;
    // 124 times "*a" is 248 bytes. With "*b" and "Host " the line has 255, the most that is read
    // without a cut.
    for (int i = 1; i < 125; ++i)
        stars_then_b += "*a";
    // 250 closures nested on the successful path, then the shape that makes
    // plain backtracking run for ages (no 'b' in the host).
    dir.write("VORN.CFG", "Host " + std::string(250, '*') + "\r\nPort 1\r\nHost " + stars_then_b +
                              "*b\r\nUser x\r\n");
    dos_result r = run("SSH.COM " + host);
    EXPECT_EQ(r.out, "Command: vornd386 -p 1 " + host + "\r\n");
    EXPECT_EQ(r.status, "0");
}

TEST_F(DosBox, ExhaustedHeapKeepsAUsableHost)
{
    // 300 Hostname copies of 100 bytes need more heap than the segment has.
    std::string lines = "Host *\r\n";
    // The copies differ only in their last byte, so whichever one the heap still had room for, the
    // checks on length and the first 99 bytes hold.
    for (int i = 0; i < 300; ++i)
        lines += "Hostname " + std::string(99, 'x') + static_cast<char>('a' + i % 2) + "\r\n";
    dir.write("VORN.CFG", lines);
    dos_result r = run("SSH.COM srv");
    ASSERT_EQ(r.out.size(), std::string("Command: vornd386 \r\n").size() + 100) << r.out;
    // 18 is the length of "Command: vornd386 ".
    EXPECT_EQ(r.out.substr(0, 18 + 99), "Command: vornd386 " + std::string(99, 'x'));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, "0");
    EXPECT_TRUE(r.launched);
}

TEST_F(DosBox, HostileConfigurationBytes)
{
    std::string noise;
    // A fixed start value gives the same noise on every run.
    unsigned state = 12345;
    while (noise.size() < 20000) {
        state = state * 1103515245u + 12345u;
        char c = static_cast<char>(state >> 16);
        // A Ctrl-Z in the noise would end the file before the lines that are checked.
        if (c != 0x1A)
            noise += c;
    }
    // The zero byte inside means the length must be passed along: as a plain C string the text
    // would end in the Port line.
    static const char tail[] = "\r\nHost h\r\nPort \xFF\xFE\0zz\r\nUser \x80\x81\r\n";
    dir.write("VORN.CFG", noise + std::string(tail, sizeof tail - 1) + "Term " + std::string(400, 't') + "\r\n");
    dos_result r = run("SSH.COM h");
    // Port ends at its zero byte. "Term " and 250 bytes fill the 255 that are read of a line, so
    // 150 of the 400 are dropped.
    EXPECT_EQ(r.out, "Command: vornd386 -p \xFF\xFE -t " + std::string(250, 't') + " \x80\x81 h\r\n");
    EXPECT_EQ(r.err, "vornd386: Arg list too big\r\n"); // the tail would exceed 126 characters
    EXPECT_EQ(r.status, "1");
}

} // namespace
