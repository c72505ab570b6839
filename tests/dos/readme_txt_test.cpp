// The examples in README.TXT, the file DOS users read, run in DOSBox as
// they are printed there: the programs installed as its INSTALLING step
// puts them (C:\BIN, on PATH, the backend beside them), the sample
// VORN.CFG of the package in the directory of the prompt, and compared
// with what the user would really see.
//
// An example is a prompt line ("C:\VORN>SSH -p 2222 bob@web1 uptime", or
// VORNCFG with its command line) and the lines under it up to the next
// blank line: the expected output.
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "support/run_program.hpp"
#include "support/dosbox.hpp"

namespace {

const std::string SOURCE = VORN_SOURCE_DIR;

struct readme_example {
    std::string directory; // "C:\VORN"
    std::string program;   // "SSH" or "VORNCFG"
    std::string command;   // "SSH -p 2222 bob@web1 uptime"
    std::string output;    // the lines under the prompt, each ending in CR LF
};

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string without_indent(const std::string& line)
{
    std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first);
}

// Every "C:\...>SSH ..." and "C:\...>VORNCFG ..." prompt of the file with
// the lines under it. A prompt that sends the output to a file (the
// conversion's, VORNCFG --convert CONFIG >VORN.CFG) is not one: the
// converter tests check that example and VORNCFG.COM's conversions.
std::vector<readme_example> examples_in(const std::string& text)
{
    std::vector<readme_example> examples;
    std::vector<std::string> lines = lines_of(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = without_indent(lines[i]);
        std::size_t prompt = line.find('>');
        if (line.compare(0, 3, "C:\\") != 0 || prompt == std::string::npos)
            continue;
        std::string program = line.substr(prompt + 1, line.find(' ', prompt) - prompt - 1);
        if ((program != "SSH" && program != "VORNCFG") || line.find('>', prompt + 1) != std::string::npos)
            continue;
        readme_example example{line.substr(0, prompt), program, line.substr(prompt + 1), ""};
        while (i + 1 < lines.size() && !without_indent(lines[i + 1]).empty())
            example.output += without_indent(lines[++i]) + "\r\n";
        examples.push_back(example);
    }
    return examples;
}

// The package ships the sample with CR LF line ends.
std::string with_crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

struct ReadmeTxt : ::testing::Test {
    temp_dir dir;

    void SetUp() override
    {
        std::string why = dos_tests_cannot_run("SSH.COM");
        if (!why.empty())
            GTEST_SKIP() << why << ": README.TXT's examples are not run";
        copy_dos_programs(dir.path, {"ERRTO.COM"});
    }

    // The programs and the backend in C:\BIN, and a folder on C:
    // (`dos_path` as "C:\VORN") holding the sample VORN.CFG.
    void install(const std::string& dos_path) const
    {
        mkdir((dir.path + "/BIN").c_str(), 0700);
        copy_dos_programs(dir.path + "/BIN", {"SSH.COM", "VORNCFG.COM", "VORND386.COM"});
        std::string prefix; // the folder relative to C:, with a '/' after it
        std::string folder = dos_path.substr(3);
        for (std::size_t start = 0; start < folder.size();) {
            std::size_t end = folder.find('\\', start);
            if (end == std::string::npos)
                end = folder.size();
            prefix += folder.substr(start, end - start) + "/";
            mkdir((dir.path + "/" + prefix).c_str(), 0700);
            start = end + 1;
        }
        dir.write(prefix + "VORN.CFG", with_crlf(read_file(SOURCE + "/examples/vorn.cfg")));
    }
};

TEST_F(ReadmeTxt, ExamplesShowWhatTheUserSees)
{
    std::vector<readme_example> examples = examples_in(read_file(SOURCE + "/docs/README.TXT"));
    ASSERT_FALSE(examples.empty()) << "README.TXT has no \"C:\\...>SSH ...\" example";
    EXPECT_TRUE(std::any_of(examples.begin(), examples.end(),
                            [](const readme_example& e) { return e.program == "VORNCFG"; }))
        << "README.TXT has no \"C:\\...>VORNCFG ...\" example";
    for (const readme_example& example : examples) {
        SCOPED_TRACE(example.directory + ">" + example.command);
        install(example.directory);
        std::string tail = example.command.substr(example.command.find(' '));
        // ERRTO runs the program from C:\BIN, where PATH leads the user's
        // shell, and keeps standard error apart from the echo.
        std::string batch = "@ECHO OFF\nSET VORNREC=C:\\RECORD.TXT\nSET PATH=C:\\BIN\nCD " +
                            example.directory.substr(2) + "\nC:\\ERRTO.COM C:\\ERR.TXT C:\\BIN\\" +
                            example.program + ".COM" + tail + " >C:\\OUT.TXT\n";
        unlink((dir.path + "/RECORD.TXT").c_str());
        ASSERT_TRUE(run_in_dos(dir.path, batch)) << dos_run_log(dir.path);
        EXPECT_EQ(read_file(dir.path + "/OUT.TXT"), example.output);
        EXPECT_EQ(read_file(dir.path + "/ERR.TXT"), "");
        if (example.program == "VORNCFG") { // it starts nothing
            EXPECT_EQ(read_file(dir.path + "/RECORD.TXT"), "");
            continue;
        }
        // The backend got the command line the echo shows.
        const std::string echo = "Command: vornd386 ";
        std::string shown = example.output.substr(0, example.output.find("\r\n"));
        ASSERT_EQ(shown.compare(0, echo.size(), echo), 0) << shown;
        EXPECT_NE(read_file(dir.path + "/RECORD.TXT").find("TAIL=" + shown.substr(echo.size()) + "\r\n"),
                  std::string::npos);
    }
}

} // namespace
