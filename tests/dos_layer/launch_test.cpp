// The launch: the command tail, the search in the working directory and
// along PATH, what is handed to the launch stub, and the error texts.
#include <string>
#include <vector>

#include "fixture.hpp"
#include "platform/dos/dos.hpp"
#include "platform/platform.hpp"

namespace {

struct launch_result {
    bool launched = false;
    sim_launch launch;
    int error = 0;
};

launch_result launch(std::vector<const char*> argv = {"vornd386", "srv"}, const char* name = "vornd386")
{
    argv.push_back(nullptr);
    launch_result result;
    try {
        result.error = platform_launch(name, argv.data());
    } catch (const sim_launched& launched) {
        result.launched = true;
        result.launch = launched.launch;
    }
    return result;
}

struct search_case {
    std::string path; // the PATH value; "-" for none
    std::vector<std::string> files, directories;
    std::string expected; // the name EXEC gets, or "" for "No such file or directory"
    char drive = 'C';     // the current drive
};

// The working directory is C:\WORK (D:\UTIL on drive D:), so that every
// name EXEC gets shows where its drive and directories came from.
TEST_F(DosLayer, BackendSearchHandsExecAnAbsoluteName)
{
    const std::string long_entry = "C:\\" + std::string(154, 'X'); // 157 bytes
    const std::string filler = "C:\\" + std::string(60, 'A');
    const std::string d111 = "C:\\" + std::string(111, 'D'), d112 = "C:\\" + std::string(112, 'D');
    const search_case cases[] = {
        {"-", {"VORND386.COM", "VORND386.EXE"}, {}, "C:\\WORK\\VORND386.COM"},
        {"-", {"VORND386.EXE"}, {}, "C:\\WORK\\VORND386.EXE"},
        {"-", {"VORND386.EXE"}, {"VORND386.COM"}, "C:\\WORK\\VORND386.EXE"}, // a directory of that name
        {"-", {"VORND386.COM"}, {}, "D:\\UTIL\\VORND386.COM", 'D'},
        {"-", {"C:\\BIN\\VORND386.COM"}, {}, ""}, // no PATH: no search
        {"C:\\NONE;C:\\BIN", {"C:\\BIN\\VORND386.COM"}, {}, "C:\\BIN\\VORND386.COM"},
        {"c:\\bin\\", {"C:\\BIN\\VORND386.EXE"}, {}, "C:\\BIN\\VORND386.EXE"},
        // An empty entry is the root of the current drive, not the working directory.
        {"C:\\NONE;;C:\\B2", {"\\VORND386.COM", "C:\\B2\\VORND386.COM"}, {}, "C:\\VORND386.COM"},
        {"C:\\NONE;;C:\\B2", {"\\VORND386.COM"}, {}, "D:\\VORND386.COM", 'D'},
        // Relative entries: from the working directory, or from the drive's own.
        {"BIN", {"BIN\\VORND386.COM"}, {}, "C:\\WORK\\BIN\\VORND386.COM"},
        {"..\\BIN", {"C:\\BIN\\VORND386.COM"}, {}, "C:\\WORK\\..\\BIN\\VORND386.COM"},
        {"D:TOOLS", {"D:\\UTIL\\TOOLS\\VORND386.COM"}, {}, "D:\\UTIL\\TOOLS\\VORND386.COM"},
        {"D:", {"D:\\VORND386.COM", "D:\\UTIL\\VORND386.COM"}, {}, "D:\\VORND386.COM"},
        {"Q:BIN;Q:\\BIN;C:\\BIN", {"C:\\BIN\\VORND386.COM"}, {}, "C:\\BIN\\VORND386.COM"}, // no drive Q:
        {"\\\\SRV\\BIN", {"\\\\SRV\\BIN\\VORND386.COM"}, {}, "\\\\SRV\\BIN\\VORND386.COM"}, // a network name
        // Entries too long for a DOS path of 127 bytes are passed over,
        // relative ones by their absolute length.
        {"C:\\NONE;" + long_entry, {}, {}, ""},
        {"C:\\" + std::string(247, 'X') + ";C:\\BIN", {"C:\\BIN\\VORND386.COM"}, {}, "C:\\BIN\\VORND386.COM"},
        {d111 + ";C:\\BIN", {d111 + "\\VORND386.COM"}, {}, d111 + "\\VORND386.COM"},
        {d112 + ";C:\\BIN", {d112 + "\\VORND386.COM", "C:\\BIN\\VORND386.COM"}, {}, "C:\\BIN\\VORND386.COM"},
        {std::string(107, 'R') + ";C:\\BIN", {std::string(107, 'R') + "\\VORND386.COM", "C:\\BIN\\VORND386.COM"},
         {}, "C:\\BIN\\VORND386.COM"},
        {filler + ";" + filler + ";" + filler + ";" + filler + ";C:\\LAST", {"C:\\LAST\\VORND386.EXE"}, {},
         "C:\\LAST\\VORND386.EXE"},
        {"C:\\" + std::string(252, 'Q') + ";C:\\BINARY;C:\\BIN", {"C:\\BI\\VORND386.COM", "C:\\BIN\\VORND386.COM"},
         {}, "C:\\BIN\\VORND386.COM"},
        {"C:\\BIN;C:\\DOS", {}, {}, ""},
    };
    for (const search_case& c : cases) {
        sim_reset();
        sim.current_directories = {{'C', "WORK"}, {'D', "UTIL"}};
        sim.current_drive = c.drive;
        if (c.path != "-")
            sim_set_environment(sim_environment_block("PROMPT=$p$g\nPATH=" + c.path));
        for (const std::string& d : c.directories)
            sim_add_directory(d);
        for (const std::string& f : c.files)
            sim_add_file(f);
        launch_result r = launch();
        EXPECT_EQ(r.launched ? r.launch.path : std::string(platform_error_text(r.error)),
                  c.expected.empty() ? "No such file or directory" : c.expected)
            << c.path.substr(0, 40);
    }
}

TEST_F(DosLayer, PathValueWithoutItsEndIsReadToTheBlocksEnd)
{
    // "PATH=C:\BIN;C:\XX" filling the block to its last byte.
    std::string block = std::string("A=1\0PATH=C:\\BIN;C:\\", 19);
    block += std::string(32 - block.size(), 'X');
    sim_set_environment(block);
    sim_add_file("C:\\BIN\\README");
    launch_result r = launch();
    EXPECT_FALSE(r.launched);
    EXPECT_STREQ(platform_error_text(r.error), "No such file or directory");
}

TEST_F(DosLayer, NamesWithDriveOrRootAreNotSearched)
{
    sim_set_environment(sim_environment_block("PATH=C:\\BIN"));
    sim_add_file("C:\\BIN\\VORND386.COM");
    for (const char* name : {"\\vornd386", "C:vornd386", ""})
        EXPECT_FALSE(launch({"vornd386", "srv"}, name).launched) << name;
    sim_add_file("C:\\BIN\\TOOL.EXE");
    launch_result r = launch({"vornd386", "srv"}, "C:\\BIN\\tool.exe");
    EXPECT_EQ(r.launch.path, "C:\\BIN\\TOOL.EXE");
}

TEST_F(DosLayer, WhatTheStubIsHanded)
{
    sim_set_tail(4, " srv\r");
    // Spare room in the environment block: it stays as DOS made it (the
    // simulated DOS stops the run at any resize).
    sim_set_environment(sim_environment_block("PATH=C:\\BIN\nFILL=" + std::string(100, 'f')), 128);
    sim_add_file("C:\\BIN\\VORND386.COM");
    launch_result r = launch({"vornd386", "-p", "22", "", "srv", "ls -l"});
    ASSERT_TRUE(r.launched);
    EXPECT_EQ(r.launch.tail, "-p 22  srv ls -l");
    EXPECT_STREQ(launch_prefix, "vornd386: ");
    // Both FCBs point at a blank one at 5Ch.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sim.psp + PSP_FCB), 16),
              std::string(1, '\0') + std::string(11, ' ') + std::string(4, '\0'));
}

TEST_F(DosLayer, ResidentBlockEndsWithThePath)
{
    // The block kept while the backend runs ends with the path's last
    // byte: a longer path costs its own bytes and no more.
    for (const std::string& directory : {std::string(""), std::string("A"), std::string(60, 'W')}) {
        sim_reset();
        sim.current_directories = {{'C', directory}};
        sim_add_file("VORND386.COM");
        launch_result r = launch();
        ASSERT_TRUE(r.launched);
        EXPECT_EQ(r.launch.path, "C:\\" + directory + (directory.empty() ? "" : "\\") + "VORND386.COM");
        EXPECT_EQ(r.launch.paragraphs, (SIM_LAUNCH_PATH_OFFSET + r.launch.path.size() + 1 + 15) / 16);
    }
}

TEST_F(DosLayer, TailOf126CharactersLaunchesAnd127IsRefused)
{
    sim_add_file("VORND386.COM");
    std::string at_limit(126, 'h'), over(127, 'h'), a62(62, 'a'), a63(63, 'a'), b63(63, 'b');
    launch_result r = launch({"vornd386", at_limit.c_str()});
    ASSERT_TRUE(r.launched);
    EXPECT_EQ(r.launch.tail, at_limit);
    r = launch({"vornd386", a62.c_str(), b63.c_str()});
    EXPECT_TRUE(r.launched); // 62 + the blank + 63
    for (std::vector<const char*> argv : {std::vector<const char*>{"vornd386", over.c_str()},
                                          {"vornd386", a63.c_str(), b63.c_str()}}) {
        r = launch(argv);
        EXPECT_FALSE(r.launched);
        EXPECT_EQ(r.error, platform_error_too_big());
        EXPECT_STREQ(platform_error_text(r.error), "Arg list too big");
    }
}

TEST_F(DosLayer, ErrorTextsAndWhichErrorsGoOnSearching)
{
    struct error_case {
        int code;
        const char* text;
        bool absent;
    };
    const error_case cases[] = {
        {2, "No such file or directory", true}, {3, "No such file or directory", true},
        {5, "Permission denied", false},        {8, "Not enough memory", false},
        {10, "Arg list too big", false},        {DOS_ERROR_TOO_BIG, "Arg list too big", false},
        {11, "Exec format error", false},       {1, "Invalid argument", true},
        {0, "Invalid argument", true},          {0x1E, "Invalid argument", true},
        {0xFF, "Invalid argument", true},
    };
    for (const error_case& c : cases) {
        EXPECT_STREQ(platform_error_text(c.code), c.text) << c.code;
        EXPECT_EQ(dos_error_means_absent(c.code), c.absent) << c.code;
    }
}

} // namespace
