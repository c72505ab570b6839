// VORND386.COM of bench/dos_start_phases.sh: records the time at its first
// instruction, then ends with status 0.
asm(R"(
    .pushsection .text.entry, "ax"
    .code16
    .globl _start
_start:
    callw   phase_mark
    movw    $0x4c00, %ax
    int     $0x21
    .code16gcc
    .popsection
)");
