#include "dosbox.hpp"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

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

static void write_text(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
}

bool run_in_dosbox(const std::string& folder, const std::string& batch)
{
    std::string dos_batch;
    for (char c : batch)
        dos_batch += c == '\n' ? std::string("\r\n") : std::string(1, c);
    write_text(folder + "/RUN.BAT", dos_batch);
    write_text(folder + "/.dosbox.conf",
               "[sdl]\noutput=surface\n[dosbox]\nmemsize=16\n[cpu]\ncycles=max\n"
               "[mixer]\nnosound=true\n[autoexec]\nmount c \"" + folder + "\"\nc:\ncall RUN.BAT\nexit\n");
    std::string command = "cd '" + folder + "' && HOME='" + folder +
                          "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" + find_dosbox() +
                          "' -conf .dosbox.conf -noconsole >.dosbox.log 2>&1";
    return std::system(command.c_str()) == 0;
}
