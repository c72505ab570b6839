// CTRLC N PROGRAM [ARGS]: runs PROGRAM and presses Ctrl-C during its Nth
// read (INT 21h function 3Fh): it puts Ctrl-C into the BIOS keyboard
// buffer just before DOS gets that call, as a user would while a long file
// is read. DOS checks for Ctrl-C at its calls (with BREAK ON, at every
// one) and then calls INT 23h, which here records the break and asks DOS
// to end the program (a far return with the carry set). Afterwards CTRLC
// writes "ended by Ctrl-C" when that happened, and "vector NNh changed"
// for each interrupt vector that is not as it was before PROGRAM ran
// (but 22h to 24h, which DOS itself sets for each program and restores),
// each on a line of its own on standard output. Ends with PROGRAM's exit
// code, or 100 + the DOS error code when EXEC refuses it.
#include "tool_exec.hpp"

#include "platform/dos/dos.hpp"

extern "C" {
std::uint16_t ctrlc_reads_left; // reads until the break, set before the hook is put in
unsigned char ctrlc_seen;       // INT 23h was called
void ctrlc_hook();              // INT 21h and INT 23h to the handlers below
void ctrlc_unhook();            // INT 21h back as it was
void ctrlc_flush_keyboard();    // drops keys left in the BIOS buffer
}

asm(R"(
    .pushsection .text.ctrlc, "ax"
    .code16
ctrlc_int21:
    cmpb    $0x3f, %ah
    jne     1f
    decw    %cs:ctrlc_reads_left
    jnz     1f
    pushw   %ax
    pushw   %cx
    movw    $0x2e03, %cx            # Ctrl-C: scan code 2Eh, character 03h
    movb    $0x05, %ah              # INT 16h 05h: into the keyboard buffer
    int     $0x16
    popw    %cx
    popw    %ax
1:  ljmpw   *%cs:ctrlc_old_int21

ctrlc_int23:
    movb    $1, %cs:ctrlc_seen
    stc
    lretw                           # carry set: DOS ends the program

ctrlc_old_int21:
    .word   0, 0

    .globl ctrlc_hook
ctrlc_hook:
    pushal                          # resident programs may change upper halves, ESP's too
    pushw   %es
    movw    $0x3521, %ax            # 35h: the INT 21h vector, in ES:BX
    int     $0x21
    movw    %bx, ctrlc_old_int21
    movw    %es, ctrlc_old_int21+2
    movw    $ctrlc_int21, %dx
    movw    $0x2521, %ax            # 25h: INT 21h to DS:DX
    int     $0x21
    movw    $ctrlc_int23, %dx
    movw    $0x2523, %ax            # 25h: INT 23h to DS:DX
    int     $0x21
    popw    %es
    popal
    movzwl  %sp, %esp               # ESP's upper half too; compiled code uses ESP
    cld
    retl

    .globl ctrlc_unhook
ctrlc_unhook:
    pushal
    pushw   %ds
    ldsw    ctrlc_old_int21, %dx
    movw    $0x2521, %ax            # 25h: INT 21h to DS:DX
    int     $0x21
    popw    %ds
    popal
    movzwl  %sp, %esp
    cld
    retl

    .globl ctrlc_flush_keyboard
ctrlc_flush_keyboard:
2:  movb    $0x01, %ah              # INT 16h 01h: a key waiting? (ZF clear)
    int     $0x16
    jz      3f
    movb    $0x00, %ah              # INT 16h 00h: take it
    int     $0x16
    jmp     2b
3:  retl
    .code16gcc
    .popsection
)");

namespace {

void write_text(const char* text)
{
    std::uint16_t length = 0;
    while (text[length] != '\0')
        ++length;
    dos_write(1, text, length);
}

// The vectors as they are: 256 offset:segment pairs from 0000:0000.
void read_vectors(std::uint16_t* vectors)
{
    for (std::uint16_t i = 0; i < 512; ++i)
        vectors[i] = dos_peek_word(0, static_cast<std::uint16_t>(i * 2));
}

std::uint16_t before[512], after[512];

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || tool_shrink() < 0)
        return 99;
    unsigned char tail[128];
    tool_join_tail(argv, 3, tail);
    read_vectors(before);
    ctrlc_reads_left = static_cast<std::uint16_t>(tool_number(argv[1]));
    ctrlc_hook();
    int status = tool_exec(argv[2], 0, tail);
    ctrlc_unhook();
    ctrlc_flush_keyboard();
    read_vectors(after);
    if (ctrlc_seen)
        write_text("ended by Ctrl-C\r\n");
    for (int vector = 0; vector < 256; ++vector) {
        if (vector >= 0x22 && vector <= 0x24)
            continue;
        if (before[2 * vector] != after[2 * vector] || before[2 * vector + 1] != after[2 * vector + 1]) {
            static const char digits[] = "0123456789ABCDEF";
            char line[] = "vector 00h changed\r\n";
            line[7] = digits[vector >> 4];
            line[8] = digits[vector & 15];
            write_text(line);
        }
    }
    return status < 0 ? 100 - 1 - status : status;
}
