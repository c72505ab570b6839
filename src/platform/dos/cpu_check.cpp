// The processor test, the first code the entry jump reaches. Every program
// of the DOS build links its own copy, compiled with DOS_PROGRAM_NAME, the
// name its message gives.
//
// All the rest of the image is 386 code: on a 286 its first 66h prefix
// raises an exception the usual BIOS answers with a bare IRET, so the
// machine loops on that instruction; on an 8086 the bytes decode as other
// instructions. So this code is 8086 code (the assembler is told so) and
// decides by FLAGS bits 12-15: an 8086 or 80186 keeps them all set, a 286
// in real mode keeps them all clear, a 386 lets some take what is written
// (IOPL and NT, or NT alone in virtual-8086 mode). Below a 386 it writes one line on standard error and ends with
// status 1, through functions every DOS with handles has; DOS 1 knows
// neither, and INT 20h ends the program there.
//
// A test build defines DOS_CPU_ANSWER_FORCED: its test reads the bits back
// as a 286 would.
#ifndef DOS_PROGRAM_NAME
#error "DOS_PROGRAM_NAME: the name the processor test's message gives"
#endif

#ifdef DOS_CPU_ANSWER_FORCED
#define DOS_CPU_FORCE_ANSWER "xorw %ax, %ax  # a test build: read back as on a 286\n"
#else
#define DOS_CPU_FORCE_ANSWER ""
#endif

asm(R"(
    .pushsection .text.cpu_check, "ax"
    .code16
    .arch i8086, jumps
    .globl dos_cpu_check
dos_cpu_check:
    pushfw                          # the flags DOS gave us, back after the test
    pushfw
    popw    %ax
    andb    $0x0f, %ah              # bits 12-15 written as 0 ...
    pushw   %ax
    popfw
    pushfw
    popw    %bx                     # ... and read back
    orb     $0xf0, %ah              # bits 12-15 written as 1 ...
    pushw   %ax
    popfw
    pushfw
    popw    %ax                     # ... and read back
    popfw
    andb    $0xf0, %bh
    cmpb    $0xf0, %bh
    je      cpu_too_old             # an 8086 or 80186: they stay set
)" DOS_CPU_FORCE_ANSWER R"(
    testb   $0xf0, %ah
    jnz     dos_start_up            # a 386 or later: the start-up code
cpu_too_old:                        # a 286: they stay clear
    movw    $cpu_message, %dx
    movw    $cpu_message_end - cpu_message, %cx
    movw    $2, %bx
    movb    $0x40, %ah              # 40h: write CX bytes at DS:DX to handle BX
    int     $0x21
    movw    $0x4c01, %ax            # 4Ch: end with status 1
    int     $0x21
    int     $0x20                   # DOS 1: end the program
    .arch i386
    .code16gcc
    .popsection

    .pushsection .rodata.cpu_message, "a"
cpu_message:
    .ascii  ")" DOS_PROGRAM_NAME R"(: needs an 80386 or later processor\r\n"
cpu_message_end:
    .popsection
)");
