// vorncfg --convert on small OpenSSH files: the output, byte for byte, the
// warnings on standard error and the status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/run_program.hpp"

namespace {

// One row of the CASES table: the files to lay out, then the exact output, the exact standard
// error and the exit status the converter must give for them. The three expected values are
// compared whole, so a change in the wording or order of a message has to be made here as well.
struct convert_case {
    // Also serves as the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from row to row.
    const char* name;
    // Pairs of relative path and content. A path may lie directly in the folder or under inc/, the
    // one subfolder the test creates, and in.conf must be among them because it is the file handed
    // to the converter.
    std::vector<std::pair<std::string, std::string>> files; // in.conf first
    // What follows HEADER, which the test puts in front. A row therefore begins with the first
    // line after the two header lines.
    std::string out;
    // Each warning turns up twice: here as "FILE:LINE: warning: ..." and in `out` as "# warning:
    // ..." near the line it is about. FILE and LINE are those of the file that holds the line, so
    // a bad keyword on the first line of an included file gives "inc/inner.conf:1:", not the line
    // of the Include.
    std::string err;
    // 1 when there was at least one warning, 0 when there was none. The converter still writes its
    // output in both cases; the tests further down cover 2, for a run that failed.
    int status;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// convert_case. Without it a failing case would be shown as a dump of the object's bytes instead
// of its name.
void PrintTo(const convert_case& c, std::ostream* out)
{
    *out << c.name;
}

// Holds the input's name as given on the command line, so it fits runs on in.conf only. Tests that
// convert a file of another name spell out their own header.
const std::string HEADER = "# converted by vorncfg --convert from\n# in.conf\n";

// Runs the converter with dir as its working folder. File names can then be given relative to it,
// and the temporary path, which differs from run to run, stays out of the expected messages.
run_result convert_in(const temp_dir& dir, const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"vorncfg", "--convert"};
    // The arguments go in unchecked, and an empty list or one with two files is allowed: the usage
    // test depends on that.
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(VORN_VORNCFG, argv, {}, dir.path);
}

// Empty, since each case sets up its own folder in the test body; it only ties the parameter type
// to the suite name that TEST_P and INSTANTIATE_TEST_SUITE_P share.
struct Convert : ::testing::TestWithParam<convert_case> {};

// Runs once for each row of CASES: lays out the files, converts in.conf and compares the three
// results.
TEST_P(Convert, WritesTheFileAndWarnings)
{
    const convert_case& c = GetParam();
    // A new folder for each row, so that an in.conf or an included file left by one row cannot be
    // picked up by the next.
    temp_dir dir;
    // Made for every row, with or without includes, and before the files are written because some
    // go into it. One row also names the folder itself in an Include, to get the message for a
    // directory.
    mkdir((dir.path + "/inc").c_str(), 0700);
    for (const auto& file : c.files)
        dir.write(file.first, file.second);
    run_result r = convert_in(dir, {"in.conf"});
    // These are EXPECT and not ASSERT so that one run shows the differences in output, warnings
    // and status together.
    EXPECT_EQ(r.out, HEADER + c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
}

// OpenSSH takes the first value that applies, so a later one is kept as a comment under "never
// applies, set above". A section for several hosts becomes one section per host: "Host a b" gives
// "Host a", with the comments, and "Host b" with the settings alone. HostName works the other way
// round in the output, where the last match wins, so those lines move to the end in reverse order.
// For web1, web2, gw and then *, the end lists *, gw, web2, web1, with %h.example.org written out
// as web1.example.org and a%%b as a%b.
const convert_case CASES[] = {
    {"SpellingsTopLevelAndCopies",
     {{"in.conf", "IdentityFile ~/.ssh/id\n"
                  "User=top\n"
                  "Host a b\n"
                  "  PORT = 2201\n"
                  "  User \"x y\"\n"
                  "  Port 2202\n"
                  "  SetEnv LANG=C TERM=vt220\n"
                  "Host *\n"
                  "  User late\n"
                  "  IdentityFile ~/.ssh/other\n"}},
     "# 2 lines of OpenSSH settings this format does not use:\n"
     "#   IdentityFile (2)\n"
     "Host *\n"
     "    User top\n"
     "Host a\n"
     "    Port 2201\n"
     "# warning: 'x y': not one word of at most 240 bytes\n"
     "#   User \"x y\"\n"
     "# never applies, set above:\n"
     "#   Port 2202\n"
     "    Term vt220\n"
     "Host b\n"
     "    Port 2201\n"
     "    Term vt220\n"
     "Host *\n"
     "# never applies, set above:\n"
     "#   User late\n",
     "in.conf:5: warning: 'x y': not one word of at most 240 bytes\n", 1},
    {"QuotesEscapesAndCommentsAreOpenSshs",
     {{"in.conf", "Host \"alpha\"\n"
                  "  User 'ann' # the admin\n"
                  "  Port=22\n"
                  "host beta\n"
                  "  user b\\ob\n"
                  "host gamma\n"
                  "  user \"c\\ d\" \t\n"}},
     "Host alpha\n"
     "    User ann\n"
     "    Port 22\n"
     "Host beta\n"
     "    User b\\ob\n"
     "Host gamma\n"
     "# warning: 'c\\ d': not one word of at most 240 bytes\n"
     "#   user \"c\\ d\" \t\n",
     "in.conf:7: warning: 'c\\ d': not one word of at most 240 bytes\n", 1},
    {"HostNamesLastInReverseWithTokens",
     {{"in.conf", "Host web1 web2\n"
                  "  HostName %h.example.org\n"
                  "Host db*\n"
                  "  HostName %h.db\n"
                  "  Port 5\n"
                  "Host gw\n"
                  "  HostName a%%b\n"
                  "  HostName second\n"
                  "Host bad\n"
                  "  HostName %p\n"
                  "Host *\n"
                  "  HostName fallback\n"
                  "Host late\n"
                  "  HostName never\n"}},
     "Host web1\n"
     "#   HostName %h.example.org\n"
     "Host web2\n"
     "Host db*\n"
     "# warning: HostName '%h.db': %h under a wildcard: left out there\n"
     "#   HostName %h.db\n"
     "    Port 5\n"
     "Host gw\n"
     "#   HostName a%%b\n"
     "# never applies, set above:\n"
     "#   HostName second\n"
     "Host bad\n"
     "# warning: HostName '%p': unknown % token\n"
     "#   HostName %p\n"
     "Host *\n"
     "#   HostName fallback\n"
     "Host late\n"
     "# never applies, set above:\n"
     "#   HostName never\n"
     "\n"
     "# HostName: here the last that applies wins\n"
     "Host *\n"
     "    Hostname fallback\n"
     "Host gw\n"
     "    Hostname a%b\n"
     "Host web2\n"
     "    Hostname web2.example.org\n"
     "Host web1\n"
     "    Hostname web1.example.org\n",
     "in.conf:4: warning: HostName '%h.db': %h under a wildcard: left out there\n"
     "in.conf:10: warning: HostName '%p': unknown % token\n",
     1},
    {"NegationsAndMatchBlocks",
     {{"in.conf", "Host * !bastion\n"
                  "  User u\n"
                  "Host !only\n"
                  "  User ghost\n"
                  "Match host Web1,db2\n"
                  "  Port 1\n"
                  "Match exec \"true\"\n"
                  "  User e\n"
                  "Match all\n"
                  "  User all\n"
                  "Host h\n"
                  "  HostName real\n"
                  "Match originalhost 10.*\n"
                  "  Port 2\n"
                  "Match host 10.*\n"
                  "  Port 3\n"}},
     "# warning: negation '!bastion': the section applies there too\n"
     "Host *\n"
     "    User u\n"
     "# Host !only\n"
     "#   User ghost\n"
     "# Match host Web1,db2\n"
     "# warning: Match host folds case, Host does not\n"
     "Host web1\n"
     "    Port 1\n"
     "Host db2\n"
     "    Port 1\n"
     "# Match exec \"true\"\n"
     "# warning: Match 'exec': cannot be written\n"
     "#   User e\n"
     "# Match all\n"
     "Host *\n"
     "# never applies, set above:\n"
     "#   User all\n"
     "Host h\n"
     "#   HostName real\n"
     "# Match originalhost 10.*\n"
     "Host 10.*\n"
     "    Port 2\n"
     "# Match host 10.*\n"
     "# warning: Match host tests the HostName above\n"
     "Host 10.*\n"
     "    Port 3\n"
     "\n"
     "# HostName: here the last that applies wins\n"
     "Host h\n"
     "    Hostname real\n",
     "in.conf:1: warning: negation '!bastion': the section applies there too\n"
     "in.conf:5: warning: Match host folds case, Host does not\n"
     "in.conf:7: warning: Match 'exec': cannot be written\n"
     "in.conf:15: warning: Match host tests the HostName above\n",
     1},
    {"RouteUnknownKeywordsAndTheSummary",
     {{"in.conf", "Host a\n"
                  "  ProxyJump bastion\n"
                  "  ProxyCommand none\n"
                  "  Term vt100\n"
                  "  ForwardAgent yes\n"
                  "  IdentityFile x\n"
                  "  ForwardAgent no\n"
                  "  SendEnv TERM\n"
                  "  User u1 u2\n"}},
     "# 4 lines of OpenSSH settings this format does not use:\n"
     "#   ForwardAgent (2), IdentityFile (1), SendEnv (1)\n"
     "Host a\n"
     "# warning: OpenSSH goes via 'bastion'; vornd386 connects directly\n"
     "#   ProxyJump bastion\n"
     "#   ProxyCommand none\n"
     "# warning: keyword 'Term': unknown to OpenSSH\n"
     "#   Term vt100\n"
     "# warning: User: takes one value, OpenSSH refuses the file\n"
     "#   User u1 u2\n",
     "in.conf:2: warning: OpenSSH goes via 'bastion'; vornd386 connects directly\n"
     "in.conf:4: warning: keyword 'Term': unknown to OpenSSH\n"
     "in.conf:9: warning: User: takes one value, OpenSSH refuses the file\n",
     1},
    {"PortsAndKeywordsAsOpenSshReadsThem",
     {{"in.conf", "Host a\n"
                  "  Port 022\n"
                  "Host b\n"
                  "  Port +22\n"
                  "Host c\n"
                  "  Port 0\n"
                  "Host d\n"
                  "  Port 70000\n"
                  "Match exec true\n"
                  "  Port x\n"
                  "  Hostnmae x\n"}},
     "Host a\n"
     "    Port 22\n"
     "Host b\n"
     "    Port 22\n"
     "Host c\n"
     "# warning: Port '0': OpenSSH refuses the file\n"
     "#   Port 0\n"
     "Host d\n"
     "# warning: Port '70000': OpenSSH refuses the file\n"
     "#   Port 70000\n"
     "# Match exec true\n"
     "# warning: Match 'exec': cannot be written\n"
     "# warning: Port 'x': OpenSSH refuses the file\n"
     "#   Port x\n"
     "# warning: keyword 'Hostnmae': unknown to OpenSSH\n"
     "#   Hostnmae x\n",
     "in.conf:6: warning: Port '0': OpenSSH refuses the file\n"
     "in.conf:8: warning: Port '70000': OpenSSH refuses the file\n"
     "in.conf:9: warning: Match 'exec': cannot be written\n"
     "in.conf:10: warning: Port 'x': OpenSSH refuses the file\n"
     "in.conf:11: warning: keyword 'Hostnmae': unknown to OpenSSH\n",
     1},
    {"ValuesTheFrontEndRefuses",
     {{"in.conf", "User -x\n"
                  "Host a\n"
                  "  HostName -oProxyCommand=x\n"
                  "  User -\n"}},
     "# warning: User beginning with '-': the front end refuses it\n"
     "# User -x\n"
     "Host a\n"
     "# warning: HostName beginning with '-': the front end refuses it\n"
     "#   HostName -oProxyCommand=x\n"
     "    User -\n",
     "in.conf:1: warning: User beginning with '-': the front end refuses it\n"
     "in.conf:3: warning: HostName beginning with '-': the front end refuses it\n",
     1},
    {"OldNamesAreCountedAsWhatTheyBecame",
     {{"in.conf", "# " + std::string(300, 'c') + "\n"
                  "Host a\n"
                  "  PubkeyAcceptedKeyTypes +ssh-rsa\n"
                  "  UseRoaming no\n"
                  "  Protocol 2\n"
                  "  UsePrivilegedPort yes\n"}},
     "# 4 lines of OpenSSH settings this format does not use:\n"
     "#   PubkeyAcceptedAlgorithms (1), UseRoaming (1), Protocol (1),\n"
     "#   UsePrivilegedPort (1)\n"
     "# " + std::string(250, 'c') + "...\n"
     "Host a\n",
     "", 0},
    {"CarriageReturnInsideALineAndAnEmptyInclude",
     {{"in.conf", "Host a\r\n"
                  "  User x\ry\r\n"
                  "  HOstNaM\rE gw \r\r\n"
                  "  Port 2\r \n"
                  "# a\rcomment\n"
                  "Host\r b\n"
                  "  User z\n"
                  "Include\n"}},
     "Host a\n"
     "# warning: CR inside the line: OpenSSH reads it otherwise\n"
     "#   User xy\n"
     "# warning: CR inside the line: OpenSSH reads it otherwise\n"
     "#   HOstNaME gw \n"
     "    Port 2\n"
     "# acomment\n"
     "# warning: CR inside the line: OpenSSH reads it otherwise\n"
     "# Host b\n"
     "#   User z\n"
     "# warning: Include without a file: OpenSSH refuses the file\n"
     "# Include\n",
     "in.conf:2: warning: CR inside the line: OpenSSH reads it otherwise\n"
     "in.conf:3: warning: CR inside the line: OpenSSH reads it otherwise\n"
     "in.conf:6: warning: CR inside the line: OpenSSH reads it otherwise\n"
     "in.conf:8: warning: Include without a file: OpenSSH refuses the file\n",
     1},
    {"IncludeInLinesLeftOut",
     {{"in.conf", "Match exec true\n"
                  "  Include inc/typo.conf\n"},
      {"inc/typo.conf", "Hostnmae x\n"}},
     "# Match exec true\n"
     "# warning: Match 'exec': cannot be written\n"
     "#   Include inc/typo.conf\n"
     "# warning: Include: in lines left out, not read\n",
     "in.conf:1: warning: Match 'exec': cannot be written\n"
     "in.conf:2: warning: Include: in lines left out, not read\n",
     1},
    {"IncludesReadInPlace",
     {{"in.conf", "Include inc/top.conf\n"
                  "User base\n"
                  "Host w\n"
                  "  Include inc/inner.conf\n"
                  "  Port 7\n"
                  "Include inc/none.conf ~/x.conf\n"},
      {"inc/top.conf", "Port 1\nHost t\n  User tu\n"},
      {"inc/inner.conf", "Term=x\nUser inner\nHost q\n  Port 9\n"}},
     "# Include inc/top.conf\n"
     "Host *\n"
     "    Port 1\n"
     "Host t\n"
     "    User tu\n"
     "Host *\n"
     "    User base\n"
     "Host w\n"
     "#   Include inc/inner.conf\n"
     "# warning: keyword 'Term': unknown to OpenSSH\n"
     "# Term=x\n"
     "# never applies, set above:\n"
     "# User inner\n"
     "# warning: Host in an Include under Host: left out to its end\n"
     "# Host q\n"
     "#   Port 9\n"
     "# never applies, set above:\n"
     "#   Port 7\n"
     "# Include inc/none.conf ~/x.conf\n"
     "# warning: Include 'inc/none.conf': no such file beside this one\n"
     "# warning: Include '~/x.conf': not read\n",
     "inc/inner.conf:1: warning: keyword 'Term': unknown to OpenSSH\n"
     "inc/inner.conf:3: warning: Host in an Include under Host: left out to its end\n"
     "in.conf:6: warning: Include 'inc/none.conf': no such file beside this one\n"
     "in.conf:6: warning: Include '~/x.conf': not read\n",
     1},
    // A file that includes itself, or one that includes it, is warned about
    // at once and not read again (OpenSSH rejects both).
    {"IncludesOfItselfAndCyclesAreNotFollowed",
     {{"in.conf", "Include in.conf inc/a.conf\nUser u\n"},
      {"inc/a.conf", "Include inc/b.conf\nPort 1\n"},
      {"inc/b.conf", "Include inc/a.conf in.conf\nHost b\n"}},
     "# Include in.conf inc/a.conf\n"
     "# warning: Include 'in.conf': includes itself: OpenSSH rejects the file\n"
     "# Include inc/b.conf\n"
     "# Include inc/a.conf in.conf\n"
     "# warning: Include 'inc/a.conf': a cycle: OpenSSH rejects the file\n"
     "# warning: Include 'in.conf': a cycle: OpenSSH rejects the file\n"
     "Host b\n"
     "Host *\n"
     "    Port 1\n"
     "    User u\n",
     "in.conf:1: warning: Include 'in.conf': includes itself: OpenSSH rejects the file\n"
     "inc/b.conf:1: warning: Include 'inc/a.conf': a cycle: OpenSSH rejects the file\n"
     "inc/b.conf:1: warning: Include 'in.conf': a cycle: OpenSSH rejects the file\n",
     1},
    // The reason an included file is not read is the real one.
    {"IncludesThatCannotBeOpenedSayWhy",
     {{"in.conf", "Include inc inc/none.conf\n"}},
     "# Include inc inc/none.conf\n"
     "# warning: Include 'inc': a directory, not a file\n"
     "# warning: Include 'inc/none.conf': no such file beside this one\n",
     "in.conf:1: warning: Include 'inc': a directory, not a file\n"
     "in.conf:1: warning: Include 'inc/none.conf': no such file beside this one\n",
     1},
    // A line of 1,023 bytes is whole; one byte more is cut.
    {"LinesOfAtMost1023BytesAreWhole",
     {{"in.conf", "# " + std::string(1021, 'a') + "\n# " + std::string(1022, 'b') + "\nUser u\n"}},
     // The comments are copied cut to one line of the output.
     "# " + std::string(250, 'a') + "...\n"
     "# warning: line over 1023 bytes: cut\n"
     "# " + std::string(250, 'b') + "...\n"
     "Host *\n"
     "    User u\n",
     "in.conf:2: warning: line over 1023 bytes: cut\n",
     1},
    {"ByteOrderMarkCarriageReturnsAndCtrlZ",
     {{"in.conf", "\xEF\xBB\xBFHost a\r\n  User b\r\n\x1AHost c\n"}},
     "# warning: byte-order mark: OpenSSH rejects the file\n"
     "Host a\n"
     "    User b\n"
     "# warning: Ctrl-Z: the rest is not read\n",
     "in.conf:1: warning: byte-order mark: OpenSSH rejects the file\n"
     "in.conf:2: warning: Ctrl-Z: the rest is not read\n",
     1},
};

// The lambda puts the row's name in place of the default index, so a single row can be picked with
// a filter such as Cases/Convert.WritesTheFileAndWarnings/NegationsAndMatchBlocks.
INSTANTIATE_TEST_SUITE_P(Cases, Convert, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<convert_case>& param) { return param.param.name; });

// Status 2 stands apart from the 1 for warnings: here nothing at all, not even the header, may
// reach standard output.
TEST(ConvertUsage, WrongArgumentsAndUnreadableFilesEndWithTwo)
{
    temp_dir dir;
    // Unlike "missing", this name exists, yet it must end in the same message and status as a file
    // that is not there.
    mkdir((dir.path + "/folder").c_str(), 0700);
    // Arguments after --convert, paired with the whole of standard error. None and two are the
    // counts on either side of the one file the usage line asks for.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "Usage: vorncfg --convert FILE\n"},
        {{"a", "b"}, "Usage: vorncfg --convert FILE\n"},
        {{"missing"}, "vorncfg: cannot read missing\n"},
        {{"folder"}, "vorncfg: cannot read folder\n"},
    };
    for (const auto& c : cases) {
        run_result r = convert_in(dir, c.first);
        EXPECT_EQ(r.out, "") << c.second;
        EXPECT_EQ(r.err, c.second);
        EXPECT_EQ(r.status, 2) << c.second;
    }
}

// Output that does not reach its file, and a read error in any file, end
// with status 2 and a message that says what failed; after a read error
// nothing is written.
TEST(ConvertFailures, LostOutputAndReadErrorsEndWithTwo)
{
    temp_dir dir;
    // These two lines are 7 and 9 bytes, 16 together; the 2,000 sections added below bring the
    // file to 43,799 bytes. A read that fails after 300 bytes therefore stops well inside it, when
    // complete sections have already been read.
    std::string text = "Host a\n  User u\n";
    // The port is n + 1 because Port 0 would draw a warning; the numbers run from 1 to 2000, all
    // of them valid.
    for (int n = 0; n < 2000; ++n)
        text += "Host h" + std::to_string(n) + "\n  Port " + std::to_string(n + 1) + "\n";
    dir.write("in.conf", text);
    // Exactly 16 bytes long, which the last row below counts on. Adding a byte here moves the
    // point in in.conf where its read fails.
    dir.write("top.conf", "Include in.conf\n");
    const char* lost = "vorncfg: cannot write the output\n";
    // One row for each way to fail. /dev/full accepts the open and refuses the writes, while >&-
    // starts the program with no standard output at all. The remaining rows make reads fail: at
    // once, 300 bytes into in.conf, and 300 bytes into in.conf reached through top.conf. That last
    // limit is 16 + 300 because the bytes of both files count towards it, and the message must
    // name the included file, not top.conf.
    const struct {
        const char* shell; // where standard output goes
        const char* file;
        long fail_after; // the bytes after which reads fail, or -1
        std::string err;
    } cases[] = {
        {">/dev/full", "in.conf", -1, lost},
        {">&-", "in.conf", -1, lost},
        {">out.txt", "in.conf", 0, "vorncfg: cannot read in.conf\n"},
        {">out.txt", "in.conf", 300, "vorncfg: cannot read in.conf\n"},
        {">out.txt", "top.conf", 16 + 300, "vorncfg: cannot read in.conf\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> env;
        // Zero is a real limit, failing from the first byte, so the test is >= 0 and only -1
        // leaves reads alone.
        if (c.fail_after >= 0) {
            // The dynamic linker loads this library ahead of the others, which lets it stand in
            // for the read calls; the variable after it carries the byte limit. Both are set
            // together, and only for rows that want a read error.
            env.push_back("LD_PRELOAD=" + std::string(VORN_FAIL_READ_LIB));
            env.push_back("VORN_FAIL_READ_AFTER=" + std::to_string(c.fail_after));
        }
        // With sh -c the argument after the command becomes $0, here the converter's path, and the
        // quotes keep it one word if it holds spaces. The file and the redirection are pasted in
        // as shell text, so they must stay plain words and valid syntax. exec replaces the shell,
        // so the status that comes back is the converter's own.
        std::string command = std::string("exec \"$0\" --convert ") + c.file + " " + c.shell;
        run_result r = run_program("/bin/sh", {"sh", "-c", command, VORN_VORNCFG}, env, dir.path);
        // Standard output went elsewhere, so r.out is not compared. The redirection and the limit
        // are printed on failure to tell the rows apart.
        EXPECT_EQ(r.err, c.err) << c.shell << c.fail_after;
        EXPECT_EQ(r.status, 2) << c.shell << c.fail_after;
        if (c.fail_after >= 0) {
            // The shell creates or empties out.txt before the converter starts, so the file is
            // there in these rows and holds nothing from the row before. Empty content shows that
            // the converter held back even its header until the reading was done.
            EXPECT_EQ(read_file(dir.path + "/out.txt"), "") << c.fail_after;
        }
    }
}

// A file name is written in the output's comments with every byte outside
// printable ASCII as \xNN: a line feed in it cannot start a line.
TEST(ConvertNames, LineFeedInANameCannotStartALine)
{
    temp_dir dir;
    // Written raw, the part after the line feed would leave the "# " comment and become a working
    // "Host *" section with a User line in the converted file.
    std::string name = "c\nHost *\n    User evil";
    // Two values for Port draw a warning, which brings the name onto standard error too, so one
    // run checks both places where it is shown.
    dir.write(name, "Port 1 2\n");
    run_result r = convert_in(dir, {name});
    // The line feed, byte 10, becomes the four characters \x0A with capital hex digits; spaces are
    // printable and stay as they are.
    std::string shown = "c\\x0AHost *\\x0A    User evil";
    EXPECT_EQ(r.out, "# converted by vorncfg --convert from\n# " + shown +
                         "\n# warning: Port: takes one value, OpenSSH refuses the file\n# Port 1 2\n");
    EXPECT_EQ(r.err, shown + ":1: warning: Port: takes one value, OpenSSH refuses the file\n");
    EXPECT_EQ(r.status, 1);
}

// Includes are read 16 deep, as OpenSSH reads them; the next is warned
// about. A FIFO is named as such.
TEST(ConvertInclude, SixteenDeepAndNoFurther)
{
    temp_dir dir;
    // Each file includes the next one ahead of its own Host line, so the hosts come out deepest
    // first, ending with h0.
    for (int n = 0; n <= 17; ++n)
        dir.write("f" + std::to_string(n), "Include f" + std::to_string(n + 1) + "\nHost h" + std::to_string(n) + "\n");
    // ASSERT, since the second half means nothing without the FIFO. No process writes to it, so a
    // converter that simply opened it for reading would wait for ever instead of giving its
    // warning.
    ASSERT_EQ(mkfifo((dir.path + "/fifo").c_str(), 0600), 0);
    // Replaces the f17 from the loop. The run from f0 stops before reading it, so the FIFO plays
    // no part until f17 is converted by itself.
    dir.write("f17", "Include fifo\n");
    run_result r = convert_in(dir, {"f0"});
    // f0 is the converted file and f1 to f16 are the sixteen levels below it. h16 directly before
    // h15 shows that the deepest allowed file was read and its lines put in place.
    EXPECT_NE(r.out.find("\nHost h16\nHost h15\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Host h17"), std::string::npos) << r.out;
    // The one warning belongs to f16, which holds the refused Include. A second one about the FIFO
    // would mean that f17 had been read after all.
    EXPECT_EQ(r.err, "f16:1: warning: Include 'f17': too deep: OpenSSH rejects the file\n");
    EXPECT_EQ(r.status, 1);

    // Now f17 is the starting file, so its Include is only one level deep and the warning is about
    // the kind of file, not the depth.
    r = convert_in(dir, {"f17"});
    EXPECT_EQ(r.err, "f17:1: warning: Include 'fifo': a device or a FIFO, not a file\n");
}

// An included file is looked for beside the converted one, unless its
// name is absolute.
TEST(ConvertInclude, AbsoluteNamesAsGivenOthersBesideTheFile)
{
    temp_dir dir;
    mkdir((dir.path + "/sub").c_str(), 0700);
    dir.write("abs.conf", "Host abs\n  Port 3\n");
    dir.write("sub/near.conf", "Host near\n  Port 4\n");
    // One Include with both kinds of name. The converter runs in the parent of sub, where there is
    // no near.conf, so the second name is found only by looking beside in.conf.
    dir.write("sub/in.conf", "Include " + dir.path + "/abs.conf near.conf\n");
    run_result r = convert_in(dir, {"sub/in.conf"});
    // The Include is kept as a comment with both names, then the files' sections follow in the
    // order the line names them.
    EXPECT_EQ(r.out, "# converted by vorncfg --convert from\n# sub/in.conf\n# Include " + dir.path +
                         "/abs.conf near.conf\nHost abs\n    Port 3\nHost near\n    Port 4\n");
    // A file that was not found would leave a warning here and turn the status into 1.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// A file with CR LF line ends converts exactly like the same file with LF.
TEST(ConvertLineEnds, CarriageReturnsChangeNothing)
{
    temp_dir dir;
    // Brings together a line before any section, a Host line for two names, a HostName with %h and
    // a Match, so a carriage return left on a value or a pattern would show in the output.
    const std::string text = "User u\nHost a b\n  HostName %h.lan\n  Port 2\nMatch all\n  Port 3\n";
    std::string crlf;
    // Each line feed becomes two bytes and the rest is copied: "User u\n" grows from 7 bytes to 8.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Both versions go under the same name, one after the other, because the name is part of the
    // output's header; two names would make the outputs differ for that reason alone. The first
    // run has to finish before the file is overwritten.
    dir.write("in.conf", text);
    run_result lf = convert_in(dir, {"in.conf"});
    dir.write("in.conf", crlf);
    run_result cr = convert_in(dir, {"in.conf"});
    EXPECT_EQ(cr.out, lf.out);
    // A carriage return inside a line draws a warning and status 1, so 0 shows that those at the
    // line ends were not taken for one.
    EXPECT_EQ(cr.status, 0);
}

} // namespace
