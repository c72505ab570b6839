#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/argv.hpp"
#include "support/fake_platform.hpp"
#include "launcher/options.hpp"

namespace {

struct scan_case {
    std::vector<std::string> args;  // without the program path
    std::string results;            // one step per call: letter, letter=arg, or ?
    int final_index;                // opt_index after -1
    std::string diagnostics;        // standard error
};

// Runs the scanner to -1 over "prog" + args; each step is written as the
// letter, "x=value" for a letter with an argument, separated by blanks.
std::string scan(const std::vector<std::string>& args, int* final_index)
{
    std::vector<std::string> storage = {"prog"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv = argv_of(storage);

    fake::reset();
    reset_option_scanner();
    std::string steps;
    for (int guard = 0; guard < 100; ++guard) {
        std::int16_t r = next_option(static_cast<int>(storage.size()), argv.data(), OPTION_STRING);
        if (r == -1)
            break;
        if (!steps.empty())
            steps += ' ';
        steps += static_cast<char>(r);
        if (r != '?' && opt_arg != nullptr)
            steps += "=" + std::string(opt_arg);
    }
    *final_index = opt_index;
    return steps;
}

TEST(OptionScanner, YieldsTheDocumentedSequences)
{
    const std::vector<scan_case> cases = {
        {{"-g", "-P", "host"}, "g P", 3, ""},
        {{"-gPn", "host"}, "g P n", 2, ""},
        {{"-p", "22", "host"}, "p=22", 3, ""},
        {{"-p22", "host"}, "p=22", 2, ""},
        {{"-gp", "22", "host"}, "g p=22", 3, ""},
        {{"-gp22", "host"}, "g p=22", 2, ""},
        {{"-pg", "host"}, "p=g", 2, ""},
        {{"-p", "-g", "host"}, "p=-g", 3, ""},
        {{"-p", "", "host"}, "p=", 3, ""},
        {{"-x", "host"}, "?", 2, "prog: illegal option -- x\n"},
        {{"-xg", "host"}, "? g", 2, "prog: illegal option -- x\n"},
        {{"-m", "fast", "host"}, "?", 2, "prog: illegal option -- m\n"},
        {{"-:", "host"}, "?", 2, "prog: illegal option -- :\n"},
        {{"-g-", "host"}, "g ?", 2, "prog: illegal option -- -\n"},
        {{"-p"}, "?", 2, "prog: option requires an argument -- p\n"},
        {{"-gp"}, "g ?", 2, "prog: option requires an argument -- p\n"},
        {{"--", "-g"}, "", 2, ""},
        {{"--anything", "host"}, "", 2, ""},
        {{"-", "host"}, "", 1, ""},
        {{"host", "-g"}, "", 1, ""},
        {{"", "-g"}, "", 1, ""},
        {{}, "", 1, ""},
        {{"-P", "-p", "1", "-l", "u", "-s", "x", "-t", "vt", "-k", "de", "-SCn", "h"},
         "P p=1 l=u s=x t=vt k=de S C n", 13, ""},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += "'" + a + "' ";
        int final_index = 0;
        EXPECT_EQ(scan(c.args, &final_index), c.results) << joined;
        EXPECT_EQ(final_index, c.final_index) << joined;
        EXPECT_EQ(fake::err, c.diagnostics) << joined;
    }
}

TEST(OptionScanner, DiagnosticStartsWithTheProgramPathAsGiven)
{
    std::string empty, dos = "C:\\TOOLS\\SSH.COM", bad = "-\xE9";
    for (std::string* program : {&empty, &dos}) {
        std::vector<char*> argv = {program->data(), bad.data(), nullptr};
        fake::reset();
        reset_option_scanner();
        EXPECT_EQ(next_option(2, argv.data(), OPTION_STRING), '?');
        EXPECT_EQ(fake::err, *program + ": illegal option -- \xE9\n");
        EXPECT_EQ(opt_char, 0xE9); // an unsigned byte value
    }
}

TEST(OptionScanner, MissingArgumentLeavesOptArgAsItWas)
{
    std::string prog = "p", a = "-t", b = "vt100", c = "-k";
    std::vector<char*> argv = {prog.data(), a.data(), b.data(), c.data(), nullptr};
    fake::reset();
    reset_option_scanner();
    EXPECT_EQ(next_option(4, argv.data(), OPTION_STRING), 't');
    EXPECT_EQ(next_option(4, argv.data(), OPTION_STRING), '?');
    EXPECT_STREQ(opt_arg, "vt100");
    EXPECT_EQ(next_option(4, argv.data(), OPTION_STRING), -1);
    EXPECT_EQ(opt_index, 4);
}

} // namespace
