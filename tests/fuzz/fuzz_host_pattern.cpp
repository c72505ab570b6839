// Host patterns: the translation, compile and search must agree with a
// direct wildcard matcher. Input: the pattern, a zero byte, the host.
#include <cstdint>
#include <string>

#include "support/fake_platform.hpp"
#include "config/host_pattern.hpp"
#include "support/wildcard.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t zero = input.find('\0');
    // A Host line holds a pattern of 1 to 250 bytes.
    if (zero == 0 || zero > 250 || zero == std::string::npos)
        return 0;
    std::string pattern = input.substr(0, zero);
    std::string host = input.substr(zero + 1);
    host = host.substr(0, host.find('\0'));

    fake::reset();
    int found = host_matches_pattern(host.c_str(), pattern.c_str());
    if (found != (wildcard_matches(pattern, host) ? 1 : 0) || !fake::err.empty() || fake::live_blocks != 0)
        __builtin_trap();
    return 0;
}
