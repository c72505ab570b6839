// PHASERUN FILE PROGRAM [ARGS]: runs PROGRAM (SSHPHASE.COM) with the tail
// DOS would make of ARGS and writes to FILE the phase table its marks and
// its backend's filled: one line per mark, the timer's clocks at it (see
// phase_clock.cpp), the first taken right before the EXEC, the last right
// after it returned. For the run timer 0 counts down by one (mode 2, the
// same 65,536 clocks a tick as the BIOS sets); mode 3 is set again after.
#include <cstdint>

#include "common/bytes.hpp"
#include "platform/dos/dos.hpp"
#include "tests/dos/tools/tool_exec.hpp"

extern "C" void phase_mark();

const int PHASE_SLOTS = 32;

// The slot count, then the slots: clocks into the tick, the tick's low word.
static std::uint16_t phase_table[1 + 2 * PHASE_SLOTS];

// Timer 0 counting 65,536 clocks a tick in `mode` (2 or 3), as the BIOS
// programs it in mode 3.
static void set_timer_mode(unsigned char mode)
{
    unsigned char command = static_cast<unsigned char>(0x30 | mode << 1); // counter 0, low then high byte
    asm volatile("cli\n\toutb %%al, $0x43\n\txorb %%al, %%al\n\toutb %%al, $0x40\n\toutb %%al, $0x40\n\tsti"
                 : "+a"(command));
}

int main(int argc, char** argv)
{
    if (argc < 3 || tool_shrink() < 0)
        return 99;
    unsigned char tail[128];
    tool_join_tail(argv, 3, tail);
    std::uint16_t table = dos_offset(phase_table), segment = dos_psp_segment();
    dos_poke(0x40, 0xF0, static_cast<unsigned char>(table));
    dos_poke(0x40, 0xF1, static_cast<unsigned char>(table >> 8));
    dos_poke(0x40, 0xF2, static_cast<unsigned char>(segment));
    dos_poke(0x40, 0xF3, static_cast<unsigned char>(segment >> 8));
    set_timer_mode(2);
    asm volatile("callw phase_mark" ::: "memory");
    int status = tool_exec(argv[2], 0, tail);
    asm volatile("callw phase_mark" ::: "memory");
    set_timer_mode(3);
    int slots = phase_table[0] < PHASE_SLOTS ? phase_table[0] : PHASE_SLOTS;
    int file = dos_create(argv[1]);
    if (file < 0)
        return 97;
    char digits[12];
    for (int i = 0; i < slots; ++i) {
        std::uint32_t clocks = phase_table[1 + 2 * i] | static_cast<std::uint32_t>(phase_table[2 + 2 * i]) << 16;
        char* text = decimal_digits(clocks, digits + sizeof digits - 2);
        digits[sizeof digits - 2] = '\n';
        dos_write(file, text, static_cast<std::uint16_t>(digits + sizeof digits - 1 - text));
    }
    dos_close(file);
    return status < 0 ? 98 : 0;
}
