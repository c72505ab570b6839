// Memory outside the program's segment, for what grows with the input:
// blocks of conventional memory asked of DOS (48h), grown or shrunk in
// place (4Ah), reached a byte at a time through far access and given back
// (49h). A block is its segment; byte N lies at segment + N / 16, offset
// N % 16. VORNCFG.COM only: nothing SSH.COM links calls it.
#include "platform/platform.hpp"
#include "platform/dos/dos.hpp"

int platform_far_resize(platform_far* block, unsigned long size)
{
    unsigned long paragraphs = (size + 15) >> 4;
    if (paragraphs > 0xFFFF)
        return 0;
    dos_regs r = {0x4A00, 0x1000, 0, 0, 0, 0, 0}; // our own block, ES our PSP
    if (*block == 0) {
        // DOS gives a .COM program all the memory there is: our block is
        // first cut to the one segment the program uses (each time: it
        // costs one call; a smaller block may grow to it or stay, either
        // does).
        dos_call(&r);
        r.ax = 0x4800;
    }
    r.bx = static_cast<std::uint16_t>(paragraphs);
    r.es = static_cast<std::uint16_t>(*block);
    if (dos_call(&r))
        return 0;
    if (*block == 0)
        *block = r.ax;
    return 1;
}

// Copies go through the segment of byte `at`: the offsets from there, at
// most 15 + count, stay inside it.
void platform_far_put(platform_far block, unsigned long at, const void* bytes, unsigned count)
{
    dos_far_write(static_cast<std::uint16_t>(block + (at >> 4)), at & 15, bytes, static_cast<std::uint16_t>(count));
}

void platform_far_get(platform_far block, unsigned long at, void* bytes, unsigned count)
{
    dos_far_read(static_cast<std::uint16_t>(block + (at >> 4)), at & 15, bytes, static_cast<std::uint16_t>(count));
}

void platform_far_release(platform_far block)
{
    dos_regs r = {0x4900, 0, 0, 0, 0, 0, static_cast<std::uint16_t>(block)};
    if (block != 0)
        dos_call(&r);
}
