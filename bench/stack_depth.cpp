// Measures the stack one nested closure costs in the matcher, by running
// searches whose successful path nests every closure of the program and
// finding how deep they wrote into a painted stack area.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "regex/engine.hpp"

static const std::size_t AREA = 512 * 1024;
static const std::size_t GAP = 512; // left alone below this frame

// Bytes below this frame that a search with `closures` nested closures
// wrote: the free stack below the frame is painted first, then scanned.
// With `plain`, the search gets no scratch and backtracks plainly.
__attribute__((noinline)) static std::size_t depth(int closures, int plain)
{
    std::string pattern = "^";
    for (int i = 0; i < closures; ++i)
        pattern += ".*";
    re_comp((pattern + "$").c_str());
    const char* subject = "abc";
    std::vector<unsigned char> scratch(plain ? 0 : re_scratch_size(subject));
    volatile unsigned char* frame = static_cast<volatile unsigned char*>(__builtin_frame_address(0));
    volatile unsigned char* low = frame - AREA;
    for (volatile unsigned char* p = low; p < frame - GAP; ++p)
        *p = 0xA5;
    re_find_with_scratch(subject, scratch.empty() ? nullptr : scratch.data(), scratch.size());
    volatile unsigned char* p = low;
    while (p < frame - GAP && *p == 0xA5)
        ++p;
    return static_cast<std::size_t>((frame - GAP) - p);
}

int main()
{
    for (int plain = 0; plain <= 1; ++plain) {
        std::size_t shallow = depth(40, plain), deep = depth(340, plain);
        std::printf("%-28s %6zu bytes for 40 closures, %6zu for 340: %zu bytes per level\n",
                    plain ? "plain backtracking:" : "with the failure table:", shallow, deep,
                    (deep - shallow) / 300);
    }
}
