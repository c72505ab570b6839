// The converter on DOS, VORNCFG.COM --convert, in DOSBox: CR LF OpenSSH
// files converted to the very output of the host build's vorncfg
// --convert, in CR LF.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/dosbox.hpp"
#include "support/run_program.hpp"

namespace {

const std::string SAMPLE = "# office\r\n"
                           "User pat\r\n"
                           "Include INC.CFG\r\n"
                           "Host web1 web2\r\n"
                           "    HostName=%h.example.org\r\n"
                           "    Port \"2222\"\r\n"
                           "    IdentityFile ~/.ssh/id_ed25519\r\n"
                           "Host * !bastion\r\n"
                           "    ProxyJump bastion\r\n"
                           "    SetEnv TERM=vt100\r\n";
const std::string INCLUDED = "Host bbs\r\n    User sysop\r\n";

// A large file: 150 hosts of five lines each, two patterns and a HostName
// apiece (300 HostName entries kept to the end: about 10 KB of the heap,
// which near 155 hosts runs out, with a warning each), and Includes
// nested as deep as the converter reads them (INC1.CFG to INC8.CFG;
// INC8.CFG's own Include is one too deep and only warned).
const int HOSTS = 150;
const int INCLUDES = 8;

std::string large_file()
{
    std::string text = "# the whole lab\r\nInclude INC1.CFG\r\nServerAliveInterval 30\r\n";
    for (int n = 0; n < HOSTS; ++n) {
        std::string id = std::to_string(n);
        text += "Host lab" + id + " lab" + id + ".local\r\n    HostName 10.0." + std::to_string(n / 100) + "." +
                std::to_string(n % 100) + "\r\n    User op" + id + "\r\n    Port " + std::to_string(2000 + n) +
                "\r\n    IdentityFile ~/.ssh/lab_" + id + "\r\n";
    }
    return text + "Host *.lab\r\n    HostName %h.example.org\r\n    ForwardAgent no\r\n";
}

std::string included_file(int n)
{
    std::string id = std::to_string(n);
    return "Include INC" + std::to_string(n + 1) + ".CFG\r\nHost inc" + id + "\r\n    User depth" + id + "\r\n";
}

std::string with_crlf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

struct ConvertDos : ::testing::Test {
    temp_dir host, dos;

    void SetUp() override
    {
        std::string why = dos_tests_cannot_run("VORNCFG.COM");
        if (!why.empty())
            GTEST_SKIP() << why << ": DOS end-to-end tests skipped";
        mkdir((dos.path + "/TOOLS").c_str(), 0700);
        copy_dos_programs(dos.path + "/TOOLS", {"VORNCFG.COM"});
        copy_dos_programs(dos.path, {"ERRTO.COM"});
    }

    // `name` with `text` in both folders.
    void write(const std::string& name, const std::string& text) const
    {
        host.write(name, text);
        dos.write(name, text);
    }

    // Converts each file of `names` on the host and with VORNCFG.COM in one
    // DOSBox run, and expects the same output, warnings and status `status`.
    void expect_same(const std::vector<std::string>& names, int status)
    {
        // Run N writes OUTN.TXT, ERRN.TXT and STATN.TXT.
        std::string batch = "@ECHO OFF\n";
        for (std::size_t n = 0; n < names.size(); ++n) {
            std::string id = std::to_string(n);
            batch += "C:\\ERRTO.COM C:\\ERR" + id + ".TXT C:\\TOOLS\\VORNCFG.COM --convert " + names[n] +
                     " >C:\\OUT" + id + ".TXT\n";
            for (int s = 2; s >= 0; --s)
                batch += "IF ERRORLEVEL " + std::to_string(s) + " GOTO R" + id + "S" + std::to_string(s) + "\n";
            for (int s = 0; s <= 2; ++s)
                batch += ":R" + id + "S" + std::to_string(s) + "\nECHO " + std::to_string(s) + " >C:\\STAT" + id +
                         ".TXT\nGOTO R" + id + "END\n";
            batch += ":R" + id + "END\n";
        }
        EXPECT_TRUE(run_in_dos(dos.path, batch)) << dos_run_log(dos.path);
        for (std::size_t n = 0; n < names.size(); ++n) {
            SCOPED_TRACE(names[n]);
            run_result expected = run_program(VORN_VORNCFG, {"vorncfg", "--convert", names[n]}, {}, host.path);
            EXPECT_EQ(expected.status, status) << expected.err;
            std::string id = std::to_string(n);
            EXPECT_EQ(read_file(dos.path + "/OUT" + id + ".TXT"), with_crlf(expected.out));
            EXPECT_EQ(read_file(dos.path + "/ERR" + id + ".TXT"), with_crlf(expected.err));
            EXPECT_EQ(read_file(dos.path + "/STAT" + id + ".TXT").substr(0, 1), std::to_string(status));
        }
    }
};

TEST_F(ConvertDos, CrLfFileGivesTheHostOutputInCrLf)
{
    write("SAMPLE.CFG", SAMPLE);
    write("INC.CFG", INCLUDED);
    run_result r = run_program(VORN_VORNCFG, {"vorncfg", "--convert", "SAMPLE.CFG"}, {}, host.path);
    ASSERT_NE(r.out.find("Host web2\n    Port 2222\n"), std::string::npos) << r.out;
    ASSERT_NE(r.out.find("# Include INC.CFG\nHost bbs\n"), std::string::npos) << r.out;
    expect_same({"SAMPLE.CFG"}, 1);
}

// The large file ends whole on DOS: every host's section and its Hostname
// at the end, the deepest Include read and the one below it warned.
TEST_F(ConvertDos, LargeFileWithIncludesAsDeepAsTheyGo)
{
    std::string text = large_file();
    ASSERT_GT(text.size(), 16000u);
    write("LAB.CFG", text);
    for (int n = 1; n <= INCLUDES; ++n)
        write("INC" + std::to_string(n) + ".CFG", included_file(n));
    run_result r = run_program(VORN_VORNCFG, {"vorncfg", "--convert", "LAB.CFG"}, {}, host.path);
    std::string last = std::to_string(HOSTS - 1);
    ASSERT_NE(r.out.find("Host lab" + last + ".local\n    Hostname 10.0.1.49\n"), std::string::npos) << r.out;
    ASSERT_NE(r.out.find("Host inc8\n    User depth8\n"), std::string::npos) << r.out;
    ASSERT_NE(r.err.find("INC8.CFG:1: warning: Include 'INC9.CFG': not read"), std::string::npos) << r.err;
    expect_same({"LAB.CFG"}, 1);
}

} // namespace
