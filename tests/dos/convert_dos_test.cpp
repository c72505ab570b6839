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

// A file of `hosts` sections of four lines each (five with `identity`), two patterns and a
// HostName apiece (2 * `hosts` HostName entries kept to the end, which
// is more than VORNCFG.COM's own segment holds), and an Include of
// INC1.CFG.
std::string large_file(int hosts, bool identity)
{
    std::string text = "# the whole lab\r\nInclude INC1.CFG\r\nServerAliveInterval 30\r\n";
    for (int n = 0; n < hosts; ++n) {
        std::string id = std::to_string(n);
        text += "Host lab" + id + " lab" + id + ".local\r\n    HostName 10." + std::to_string(n / 10000) + "." +
                std::to_string(n / 100 % 100) + "." + std::to_string(n % 100) + "\r\n    User op" + id +
                "\r\n    Port " + std::to_string(2000 + n) + "\r\n";
        if (identity)
            text += "    IdentityFile ~/.ssh/lab_" + id + "\r\n";
    }
    return text + "Host *.lab\r\n    HostName %h.example.org\r\n    ForwardAgent no\r\n";
}

// Includes nested as deep as every platform promises to keep files open:
// INC1.CFG to INC7.CFG, whose own Include names no file.
const int INCLUDES = 7;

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
        EXPECT_TRUE(run_in_dosbox(dos.path, batch)) << read_file(dos.path + "/.dosbox.log");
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

// Large files end whole on DOS: every host's section and its Hostname at
// the end (600 of them in 25 KB, 2,840 in 160 KB: far more than the
// program's segment holds), the deepest Include read and the one below it
// warned.
TEST_F(ConvertDos, LargeFilesWholeWithIncludesAsDeepAsTheyGo)
{
    const struct {
        const char* name;
        int hosts;
        bool identity;
        std::size_t least, most; // its size
    } files[] = {{"LAB.CFG", 300, false, 24000, 26000}, {"HUGE.CFG", 1420, true, 155000, 165000}};
    for (const auto& file : files) {
        std::string text = large_file(file.hosts, file.identity);
        ASSERT_GE(text.size(), file.least);
        ASSERT_LE(text.size(), file.most);
        write(file.name, text);
    }
    for (int n = 1; n <= INCLUDES; ++n)
        write("INC" + std::to_string(n) + ".CFG", included_file(n));
    run_result r = run_program(VORN_VORNCFG, {"vorncfg", "--convert", "LAB.CFG"}, {}, host.path);
    ASSERT_NE(r.out.find("Host lab299.local\n    Hostname 10.0.2.99\n"), std::string::npos) << r.out;
    ASSERT_NE(r.out.find("Host lab0\n    Hostname 10.0.0.0\n"), std::string::npos) << r.out;
    ASSERT_NE(r.out.find("Host inc7\n    User depth7\n"), std::string::npos) << r.out;
    ASSERT_EQ(r.err.find("INC7.CFG:1: warning: Include 'INC8.CFG': no such file beside this one\n"), 0u) << r.err;
    expect_same({"LAB.CFG", "HUGE.CFG"}, 1);
}

} // namespace
