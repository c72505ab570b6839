// The conversion examples of README.md and docs/README.TXT are what the
// converter writes for their input.
#include <gtest/gtest.h>

#include "support/run_program.hpp"

namespace {

// The lines of `text` after the first line holding `marker`, up to the
// next line that `ends` says ends them.
template <typename Ends>
std::string block_after(const std::string& text, const std::string& marker, Ends ends, std::size_t indent)
{
    std::size_t at = text.find(marker);
    if (at == std::string::npos)
        return "";
    std::string block;
    for (std::size_t start = text.find('\n', at) + 1; start < text.size();) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        if (ends(line))
            break;
        block += (line.size() > indent ? line.substr(indent) : "") + "\n";
        start = end == std::string::npos ? text.size() : end + 1;
    }
    while (block.size() >= 2 && block.compare(block.size() - 2, 2, "\n\n") == 0)
        block.pop_back();
    return block;
}

// README.md's example: its three fenced blocks after the markers.
TEST(ConvertReadme, ExamplesAreWhatTheConverterWrites)
{
    std::string readme = read_file(std::string(VORN_SOURCE_DIR) + "/README.md");
    auto fence_ends = [](const std::string& line) { return line == "```"; };
    auto fenced = [&](const std::string& marker) {
        std::string from = readme.substr(readme.find(marker));
        return block_after(from, "```", fence_ends, 0);
    };
    temp_dir dir;
    dir.write("config", fenced("With this `config`:"));
    run_result r = run_program(VORN_VORNCFG, {"vorncfg", "--convert", "config"}, {}, dir.path);
    EXPECT_EQ(r.out, fenced("`vorncfg --convert config >vorn.cfg` writes"));
    EXPECT_EQ(r.err, fenced("and on standard error:"));
    EXPECT_EQ(r.status, 1);

    // README.TXT's example, indented by four under its lines.
    std::string text = read_file(std::string(VORN_SOURCE_DIR) + "/docs/README.TXT");
    auto blank_ends = [](const std::string& line) { return line.empty(); };
    auto unindented_ends = [](const std::string& line) { return !line.empty() && line.compare(0, 4, "    ") != 0; };
    dir.write("CONFIG", block_after(text, "With this CONFIG:", blank_ends, 4));
    r = run_program(VORN_VORNCFG, {"vorncfg", "--convert", "CONFIG"}, {}, dir.path);
    EXPECT_EQ(r.err, block_after(text, "C:\\VORN>VORNCFG --convert CONFIG >VORN.CFG", blank_ends, 4));
    EXPECT_EQ(r.out, block_after(text, "and VORN.CFG holds:", unindented_ends, 4));
    EXPECT_NE(r.out.find("Hostname web1.example.org"), std::string::npos);
}

} // namespace
