// The converter on DOS, VORNCONV.COM, in DOSBox: a CR LF OpenSSH file
// (and one it includes) converted to the very output of the host build's
// vorncfg --convert, in CR LF. VORNCFG.COM --convert points to it.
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

std::string with_crlf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

TEST(ConvertDos, CrLfFileGivesTheHostOutputInCrLf)
{
    std::string why = dos_tests_cannot_run("VORNCFG.COM");
    if (!why.empty())
        GTEST_SKIP() << why << ": DOS end-to-end tests skipped";
    temp_dir host;
    host.write("SAMPLE.CFG", SAMPLE);
    host.write("INC.CFG", INCLUDED);
    run_result expected = run_program(VORN_VORNCFG, {"vorncfg", "--convert", "SAMPLE.CFG"}, {}, host.path);
    ASSERT_EQ(expected.status, 1) << expected.err;
    ASSERT_NE(expected.out.find("Host web2\n    Port 2222\n"), std::string::npos) << expected.out;

    temp_dir dos;
    mkdir((dos.path + "/TOOLS").c_str(), 0700);
    copy_dos_programs(dos.path + "/TOOLS", {"VORNCFG.COM", "VORNCONV.COM"});
    copy_dos_programs(dos.path, {"ERRTO.COM"});
    dos.write("SAMPLE.CFG", SAMPLE);
    dos.write("INC.CFG", INCLUDED);
    // Run N writes OUTN.TXT, ERRN.TXT and STATN.TXT.
    const std::string runs[] = {"C:\\TOOLS\\VORNCONV.COM --convert SAMPLE.CFG", "C:\\TOOLS\\VORNCONV.COM SAMPLE.CFG",
                                "C:\\TOOLS\\VORNCFG.COM --convert SAMPLE.CFG"};
    std::string batch = "@ECHO OFF\n";
    for (int n = 0; n < 3; ++n) {
        std::string id = std::to_string(n);
        batch += "C:\\ERRTO.COM C:\\ERR" + id + ".TXT " + runs[n] + " >C:\\OUT" + id + ".TXT\n";
        for (int status = 2; status >= 0; --status)
            batch += "IF ERRORLEVEL " + std::to_string(status) + " GOTO R" + id + "S" + std::to_string(status) + "\n";
        for (int status = 0; status <= 2; ++status)
            batch += ":R" + id + "S" + std::to_string(status) + "\nECHO " + std::to_string(status) + " >C:\\STAT" + id +
                     ".TXT\nGOTO R" + id + "END\n";
        batch += ":R" + id + "END\n";
    }
    EXPECT_TRUE(run_in_dosbox(dos.path, batch)) << read_file(dos.path + "/.dosbox.log");
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(runs[n]);
        std::string id = std::to_string(n);
        EXPECT_EQ(read_file(dos.path + "/OUT" + id + ".TXT"), with_crlf(expected.out));
        EXPECT_EQ(read_file(dos.path + "/ERR" + id + ".TXT"), with_crlf(expected.err));
        EXPECT_EQ(read_file(dos.path + "/STAT" + id + ".TXT").substr(0, 1), "1");
    }
    EXPECT_EQ(read_file(dos.path + "/OUT2.TXT"), "");
    EXPECT_EQ(read_file(dos.path + "/ERR2.TXT"),
              "vorncfg: on DOS the converter is VORNCONV.COM: VORNCONV CONFIG >VORN.CFG\r\n");
    EXPECT_EQ(read_file(dos.path + "/STAT2.TXT").substr(0, 1), "2");
}

} // namespace
