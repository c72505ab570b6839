#include "support/dosbox.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "support/run_program.hpp"

std::string find_dosbox()
{
    const char* path = std::getenv("PATH");
    std::string entries = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0;;) {
        std::size_t end = entries.find(':', start);
        std::string candidate = entries.substr(start, end - start) + "/dosbox";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            return "";
        start = end + 1;
    }
}

void copy_dos_programs(const std::string& folder, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        std::string from = DOS_BUILD + "/" + name;
        if (access(from.c_str(), R_OK) != 0)
            throw std::runtime_error(from + " is not built (make dos)");
        std::ofstream(folder + "/" + name, std::ios::binary) << read_file(from);
    }
}

std::string dos_tests_cannot_run(const std::string& program)
{
    if (find_dosbox().empty())
        return "DOSBox is not installed";
    if (access((DOS_BUILD + "/" + program).c_str(), R_OK) != 0)
        return program + " is not built (make dos)";
    return "";
}

bool run_in_dosbox(const std::string& folder, const std::string& batch)
{
    std::ofstream(folder + "/RUN.BAT", std::ios::binary) << batch;
    std::string command = "'" VORN_SOURCE_DIR "/tools/dosbox_run.sh' '" + folder + "'";
    return std::system(command.c_str()) == 0;
}
