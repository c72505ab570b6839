// SSHPHASE.COM's entry: SSH.COM with a phase mark at its first
// instruction, before the entry jump of start.cpp (linked first, so that
// this comes first in the image).
asm(R"(
    .pushsection .text.entry, "ax"
    .code16
    callw   phase_mark
    jmp     _start
    .code16gcc
    .popsection
)");
