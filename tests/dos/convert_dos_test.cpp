// VORNCFG.COM --convert in DOSBox: a CR LF OpenSSH file (and one it
// includes) converted to the very output of the host build, in CR LF.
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
    copy_dos_programs(dos.path + "/TOOLS", {"VORNCFG.COM"});
    copy_dos_programs(dos.path, {"ERRTO.COM"});
    dos.write("SAMPLE.CFG", SAMPLE);
    dos.write("INC.CFG", INCLUDED);
    EXPECT_TRUE(run_in_dosbox(dos.path, "@ECHO OFF\n"
                                        "C:\\ERRTO.COM C:\\ERR.TXT C:\\TOOLS\\VORNCFG.COM --convert SAMPLE.CFG "
                                        ">C:\\OUT.TXT\n"
                                        "IF ERRORLEVEL 2 GOTO TWO\n"
                                        "IF ERRORLEVEL 1 GOTO ONE\n"
                                        "ECHO 0 >C:\\STAT.TXT\n"
                                        "GOTO END\n"
                                        ":ONE\n"
                                        "ECHO 1 >C:\\STAT.TXT\n"
                                        "GOTO END\n"
                                        ":TWO\n"
                                        "ECHO 2 >C:\\STAT.TXT\n"
                                        ":END\n"))
        << read_file(dos.path + "/.dosbox.log");
    EXPECT_EQ(read_file(dos.path + "/OUT.TXT"), with_crlf(expected.out));
    EXPECT_EQ(read_file(dos.path + "/ERR.TXT"), with_crlf(expected.err));
    EXPECT_EQ(read_file(dos.path + "/STAT.TXT").substr(0, 1), "1");
}

} // namespace
