// The DOSBox fixture the DOS end-to-end tests share: real files on drive
// C:, the stand-in backend recording what it received, standard error sent
// to a file by ERRTO, and the exit status read back with IF ERRORLEVEL.
#ifndef VORN_DOS_FIXTURE_HPP
#define VORN_DOS_FIXTURE_HPP

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/run_program.hpp"
#include "support/dosbox.hpp"

namespace dos_test {

const std::string USAGE = "Usage: ssh [options] host|user@host [command [args]]\r\n";

struct dos_result {
    std::string out, err, status;
    bool launched = false;
    std::string path, tail, memory; // what the backend recorded (memory: the block DOS gave it)
    std::string held, held_environment; // SSH.COM's blocks while the backend ran
    std::string memory_after; // what a program started after the run got
};

inline std::string field(const std::string& record, const std::string& name)
{
    std::size_t at = record.find(name + "=");
    if (at == std::string::npos)
        return "?";
    at += name.size() + 1;
    return record.substr(at, record.find("\r\n", at) - at);
}

inline std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// IF ERRORLEVEL n is true for every status of n or more: test from the top.
inline std::string status_chain()
{
    std::string chain = "IF ERRORLEVEL 21 GOTO SBIG\n";
    for (int n = 20; n >= 0; --n)
        chain += "IF ERRORLEVEL " + std::to_string(n) + " GOTO S" + std::to_string(n) + "\n";
    for (int n = 0; n <= 20; ++n)
        chain += ":S" + std::to_string(n) + "\nECHO " + std::to_string(n) + " >C:\\STATUS.TXT\nGOTO DONE\n";
    return chain + ":SBIG\nECHO big >C:\\STATUS.TXT\n:DONE\n";
}

// A run that ended in the front end: exactly `out` and `err`, status 1,
// and no backend started.
inline void expect_not_launched(const dos_result& r, const std::string& out, const std::string& err)
{
    EXPECT_FALSE(r.launched);
    EXPECT_EQ(r.out, out);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.status, "1");
}

struct DosBox : ::testing::Test {
    temp_dir dir;

    void SetUp() override
    {
        std::string why = dos_tests_cannot_run("SSH.COM");
        if (!why.empty())
            GTEST_SKIP() << why << ": DOS end-to-end tests skipped";
        copy_dos_programs(dir.path, {"SSH.COM", "ERRTO.COM", "ENVRUN.COM", "LOWMEM.COM", "RAWTAIL.COM", "VORND386.COM"});
        copy(DOS_BUILD + "/VORND386.COM", "MEMCHECK.COM"); // started after each run
    }

    // A file copied under another name, as a program found under a name
    // of its own.
    void copy(const std::string& from, const std::string& to) const { dir.write(to, read_file(from)); }

    void folder(const std::string& name) const { mkdir((dir.path + "/" + name).c_str(), 0700); }

    // Runs `command` (the program and its tail, or a test tool that starts
    // it) after `setup` lines.
    dos_result run(const std::string& command, const std::string& setup = "")
    {
        for (const char* name : {"RECORD.TXT", "AFTER.TXT", "OUT.TXT", "ERR.TXT", "STATUS.TXT"})
            unlink((dir.path + "/" + name).c_str()); // from an earlier run of the same test
        std::string batch = "@ECHO OFF\nSET VORNREC=C:\\RECORD.TXT\n" + setup +
                            "C:\\ERRTO.COM C:\\ERR.TXT " + command + " >C:\\OUT.TXT\n" + status_chain() +
                            "SET VORNREC=C:\\AFTER.TXT\nC:\\MEMCHECK.COM\n";
        EXPECT_TRUE(run_in_dos(dir.path, batch)) << dos_run_log(dir.path);
        dos_result r;
        r.out = read_file(dir.path + "/OUT.TXT");
        r.err = read_file(dir.path + "/ERR.TXT");
        r.status = trimmed(read_file(dir.path + "/STATUS.TXT"));
        std::string record = read_file(dir.path + "/RECORD.TXT");
        r.launched = !record.empty();
        r.path = field(record, "PATH");
        r.tail = field(record, "TAIL");
        r.memory = field(record, "MEM");
        r.held = field(record, "HELD");
        r.held_environment = field(record, "HELDENV");
        r.memory_after = field(read_file(dir.path + "/AFTER.TXT"), "MEM");
        return r;
    }
};

} // namespace dos_test

#endif
