#include "support/dosbox.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "support/run_program.hpp"

namespace {

// `program` from PATH, or empty when it is not there.
std::string find_program(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string entries = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0;;) {
        std::size_t end = entries.find(':', start);
        std::string candidate = entries.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            return "";
        start = end + 1;
    }
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Why the bed cannot run at all, or empty.
std::string bed_missing()
{
    if (!on_freedos())
        return find_program("dosbox").empty() ? "DOSBox is not installed" : "";
    std::string image = environment("FREEDOS_IMAGE");
    if (image.empty() || access(image.c_str(), R_OK) != 0)
        return "FREEDOS_IMAGE names no FreeDOS boot floppy";
    std::string emulator = environment("FREEDOS_EMULATOR") == "qemu" ? "qemu-system-i386" : "bochs";
    if (find_program(emulator).empty() || find_program("mcopy").empty())
        return emulator + " or mcopy is not installed";
    return "";
}

} // namespace

bool on_freedos()
{
    return environment("VORN_DOS_BED") == "freedos";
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
    std::string why = bed_missing();
    if (!why.empty())
        return why;
    if (access((DOS_BUILD + "/" + program).c_str(), R_OK) != 0)
        return program + " is not built (make dos)";
    return "";
}

bool run_in_dos(const std::string& folder, const std::string& batch)
{
    std::ofstream(folder + "/RUN.BAT", std::ios::binary) << batch;
    std::string runner = on_freedos() ? "freedos_run.sh" : "dosbox_run.sh";
    std::string command = "'" VORN_SOURCE_DIR "/tools/" + runner + "' '" + folder + "'";
    return std::system(command.c_str()) == 0;
}

std::string dos_run_log(const std::string& folder)
{
    return read_file(folder + "/.run.log");
}
