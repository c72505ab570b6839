// Hostile input, end to end: what the user sees, and that nothing is lost
// or launched wrongly.
#include <gtest/gtest.h>

#include <random>

#include "front_end_fixture.hpp"

namespace {

using BadInput = FrontEnd;

std::string echo_of(const std::vector<std::string>& entries)
{
    std::string line = "Command:";
    for (const auto& e : entries)
        line += " " + e;
    return line + "\n";
}

void expect_launch(const run_result& r, const std::vector<std::string>& entries)
{
    EXPECT_EQ(r.out, echo_of(entries));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.received, entries);
}

TEST_F(BadInput, ConfigurationOfRandomBytes)
{
    std::mt19937 random(7);
    std::string bytes;
    while (bytes.size() < 65536) {
        char c = static_cast<char>(random() % 256);
        if (c != 0x1A) // a Ctrl-Z would end the file before the section below
            bytes += c;
    }
    dir.write("vorn.cfg", bytes + "\nHost h\nPort 7\n");
    expect_launch(ssh({"h"}), {"vornd386", "-p", "7", "h"});
}

TEST_F(BadInput, OneMegabyteLine)
{
    dir.write("vorn.cfg", "Host h\nPort " + std::string(1 << 20, 'x') + "\nUser u\n");
    expect_launch(ssh({"h"}), {"vornd386", "-p", std::string(250, 'x'), "u", "h"});
}

TEST_F(BadInput, HundredThousandLines)
{
    std::string lines = "Host h\n";
    for (int i = 0; i < 100000; ++i)
        lines += i % 2 ? "# comment\n" : "Unknown value\n";
    dir.write("vorn.cfg", lines + "Port 9\n");
    expect_launch(ssh({"h"}), {"vornd386", "-p", "9", "h"});
}

TEST_F(BadInput, ZeroAndHighBytesInTheFile)
{
    static const char file[] = "Host h\0junk\nPort \xFF\xFE\0zz\n\0User x\nUser \x80\x81\n";
    dir.write("vorn.cfg", std::string(file, sizeof file - 1));
    expect_launch(ssh({"h"}), {"vornd386", "-p", "\xFF\xFE", "\x80\x81", "h"});
}

TEST_F(BadInput, TenThousandArguments)
{
    std::vector<std::string> args(10000, "-g");
    args.push_back("h");
    expect_launch(ssh(args), {"vornd386", "-g", "h"});

    std::vector<std::string> command = {"h"};
    command.resize(10000, "x");
    run_result r = ssh(command);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vornd386: Argument list too long\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.launched);
}

TEST_F(BadInput, MoreArgumentsThanTheScannerCanCount)
{
    std::vector<std::string> args(40000, "-g");
    args.push_back("h");
    run_result r = ssh(args);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vornd386: Argument list too long\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.launched);

    args.resize(32765); // with the program path and the host: 32767 arguments
    args.push_back("h");
    run_result fits = ssh(args);
    EXPECT_EQ(fits.out, "Command: vornd386 -g h\n");
    EXPECT_EQ(fits.status, 0);
}

TEST_F(BadInput, HundredKilobyteArguments)
{
    std::string big(100 * 1024, 'h');
    expect_launch(ssh({"-p", big, big}), {"vornd386", "-p", big, big});
}

TEST_F(BadInput, EveryByteValueInValuesAndHosts)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    // The host argument splits at its first '@' (byte 64).
    expect_launch(ssh({"-t", all, all, all}), {"vornd386", "-t", all, all.substr(0, 63), all.substr(64), all});

    std::string token; // every byte that a configuration token can hold
    for (int b = 1; b < 256; ++b)
        if (b != ' ' && (b < 9 || b > 13) && b != 0x1A)
            token += static_cast<char>(b);
    ASSERT_EQ(token.size(), 248u); // "Keymap " and the token just fill a line
    dir.write("vorn.cfg", "Host *\nTerm " + token + "\nKeymap " + token + "\n");
    expect_launch(ssh({"h"}), {"vornd386", "-t", token, "-k", token, "h"});
}

TEST_F(BadInput, LongestHostPatternsAgainstAHundredKilobyteHost)
{
    std::string host(100 * 1024, 'a');
    std::string worst;
    for (int i = 1; i < 125; ++i)
        worst += "*a";
    dir.write("vorn.cfg", "Host " + worst + "*b\nUser nobody\nHost " + std::string(250, '*') + "\nPort 1\n");
    expect_launch(ssh({host}), {"vornd386", "-p", "1", host});
}

} // namespace
