// Runs vorncfg, or the front end, over the fake platform on fresh files.
#ifndef VORN_VORNCFG_RUN_HPP
#define VORN_VORNCFG_RUN_HPP

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/fake_platform.hpp"
#include "launcher/driver.hpp"
#include "launcher/options.hpp"
#include "launcher/settings.hpp"
#include "vorncfg/explain/explainer.hpp"

namespace vorncfg_run {

const std::string PROGRAM = "C:\\TOOLS\\VORNCFG.COM";
const std::string PROGRAM_FILE = "C:\\TOOLS\\USERCONFIGFILE";

struct outcome {
    int status;
    std::string out, err;
};

inline void fresh(const std::string& working, const std::string& program_dir, std::size_t block)
{
    reset_connection_settings();
    reset_option_scanner();
    fake::reset();
    fake::block_size = block;
    if (!working.empty())
        fake::files["vorn.cfg"] = working;
    if (!program_dir.empty())
        fake::files[PROGRAM_FILE] = program_dir;
}

// `program` with `args` after its own path on the files as they are now.
inline outcome run_now(int (*program)(int, char**), const std::vector<std::string>& args)
{
    std::vector<std::string> storage = {PROGRAM};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    outcome r;
    r.status = program(static_cast<int>(storage.size()), argv.data());
    r.out = fake::out;
    r.err = fake::err;
    return r;
}

// vorncfg on fresh files (an empty text: no file), which opens no file it
// leaves open and launches nothing.
inline outcome explain(const std::vector<std::string>& args, const std::string& working,
                       const std::string& program_dir = "", std::size_t block = 4096)
{
    fresh(working, program_dir, block);
    outcome r = run_now(run_explainer, args);
    EXPECT_EQ(fake::open_files, 0);
    EXPECT_TRUE(fake::launched_argv.empty());
    return r;
}

// The front end itself on the same arguments and files.
inline outcome front_end(const std::vector<std::string>& args, const std::string& working,
                         const std::string& program_dir = "")
{
    fresh(working, program_dir, 4096);
    return run_now(run_front_end, args);
}

// The report's lines, each with the lines that continue it (indented by
// four spaces) joined to it again.
inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("    ", 0) == 0 && !lines.empty())
            lines.back() += " " + line.substr(4);
        else
            lines.push_back(line);
    }
    return lines;
}

// The warnings and notes, in order.
inline std::vector<std::string> findings_in(const std::string& out)
{
    std::vector<std::string> found;
    for (const auto& line : lines_of(out))
        if (line.find(": warning: ") != std::string::npos || line.find(": note: ") != std::string::npos)
            found.push_back(line);
    return found;
}

inline std::string last_line(const std::string& out)
{
    std::vector<std::string> lines = lines_of(out);
    return lines.empty() ? "" : lines.back();
}

} // namespace vorncfg_run

#endif
