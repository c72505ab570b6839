// ERRTO FILE PROGRAM [TAIL]: runs PROGRAM with standard error going to
// FILE and ends with PROGRAM's exit code. The DOS shell cannot redirect
// standard error itself. TAIL reaches PROGRAM exactly as typed.
#include "platform/dos/dos.hpp"

static int skip_blanks(std::uint16_t psp, int at, int length)
{
    while (at < length && (dos_peek(psp, static_cast<std::uint16_t>(PSP_TAIL + at)) == ' ' || dos_peek(psp, static_cast<std::uint16_t>(PSP_TAIL + at)) == '\t'))
        ++at;
    return at;
}

// Copies the word at `at` into `out`; returns the position after it.
static int take_word(std::uint16_t psp, int at, int length, char* out, int size)
{
    int used = 0;
    for (; at < length; ++at) {
        char byte = static_cast<char>(dos_peek(psp, static_cast<std::uint16_t>(PSP_TAIL + at)));
        if (byte == ' ' || byte == '\t' || byte == '\r')
            break;
        if (used < size - 1)
            out[used++] = byte;
    }
    out[used] = '\0';
    return at;
}

int main(int, char**)
{
    std::uint16_t psp = dos_psp_segment();
    int length = dos_peek(psp, PSP_TAIL_LENGTH);
    char file[80], program[80], tail[128];
    int at = take_word(psp, skip_blanks(psp, 0, length), length, file, sizeof file);
    at = take_word(psp, skip_blanks(psp, at, length), length, program, sizeof program);
    int tail_length = 0;
    for (; at < length && tail_length < 126; ++at) {
        char byte = static_cast<char>(dos_peek(psp, static_cast<std::uint16_t>(PSP_TAIL + at)));
        if (byte == '\r')
            break;
        tail[tail_length++] = byte;
    }
    int handle = dos_create(file);
    if (handle < 0 || program[0] == '\0')
        return 2;
    dos_regs r = {0x4600, static_cast<std::uint16_t>(handle), 2, 0, 0, 0, 0}; // 46h: handle 2 becomes a copy of it
    dos_call(&r);
    dos_close(handle);
    dos_exec_and_exit(program, tail, tail_length, "ERRTO");
}
