// The command line through the whole driver, up to the backend vector.
//
// Input: the arguments (argv[0] first) separated by zero bytes; after three
// zero bytes in a row, the bytes of "vorn.cfg". Checks that every entry of
// the backend vector points into the arguments, into a configuration value
// or at one of the option literals, and that the vector ends in a null
// pointer within its 32 slots.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/argv.hpp"
#include "support/fake_platform.hpp"
#include "launcher/backend.hpp"
#include "launcher/driver.hpp"
#include "launcher/options.hpp"
#include "launcher/settings.hpp"

static bool is_literal(const char* entry)
{
    static const char* const literals[] = {"vornd386", "-g", "-p", "-s", "-t", "-k", "-m", "-P", "-S", "-C", "-n"};
    for (const char* literal : literals)
        if (std::strcmp(entry, literal) == 0)
            return true;
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find(std::string("\0\0\0", 3));
    std::string arguments = input.substr(0, split);
    fake::reset();
    if (split != std::string::npos)
        fake::files["vorn.cfg"] = input.substr(split + 3);

    std::vector<std::string> storage;
    for (std::size_t start = 0;;) {
        std::size_t end = arguments.find('\0', start);
        storage.push_back(arguments.substr(start, end - start));
        if (end == std::string::npos || storage.size() >= 2000)
            break;
        start = end + 1;
    }
    std::vector<char*> argv = argv_of(storage);

    reset_connection_settings();
    reset_option_scanner();
    int status = run_front_end(static_cast<int>(storage.size()), argv.data());
    if (status != 1)
        __builtin_trap(); // every way back from the driver reports 1
    if (fake::launched_name.empty())
        return 0;

    int slot = 0;
    for (; slot < BACKEND_ARGV_SLOTS && backend_argv[slot] != nullptr; ++slot) {
        const char* entry = backend_argv[slot];
        bool in_arguments = false;
        for (auto& a : storage)
            in_arguments |= entry >= a.data() && entry <= a.data() + a.size();
        if (!in_arguments && !fake::in_live_block(entry) && !is_literal(entry))
            __builtin_trap();
        if (fake::launched_argv[static_cast<std::size_t>(slot)] != entry)
            __builtin_trap();
    }
    if (slot == BACKEND_ARGV_SLOTS || fake::launched_argv.size() != static_cast<std::size_t>(slot))
        __builtin_trap();
    return 0;
}
