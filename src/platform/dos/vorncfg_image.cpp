// VORNCFG.COM's own start-up settings. Its stack reserve, which com.ld adds to its image, .bss and
// least heap. Its deepest stack is the matcher's plain backtracking of the
// longest Host pattern, 250 '*': 251 nested frames of re_match_from
// (a search whose scratch could not be had from the heap backtracks
// plainly). bench/stack.sh prints the parts from the link's own
// call graph and frames:
//   main to the matcher's first frame        1,196 bytes
//   250 more levels of 32 bytes              8,000 bytes
//   the deepest chain below a level            212 bytes
//   together                                 9,408 bytes
// (the converter's deepest chain, 16 Includes deep, is 3,328 bytes), and
// 1,344 bytes more for interrupt handlers and DOS calls on this stack:
// 10,752 bytes.
asm(".globl __program_stack_reserve\n"
    ".set __program_stack_reserve, 10752\n");

// In a block too small for image, heap and stack, VORNCFG.COM says so on
// standard error and ends with status 2, its status for a run that could
// not be made: 1 would read as a report or conversion with warnings.
asm(R"(
    .pushsection .text.low_memory, "ax"
    .globl __program_low_memory_exit
__program_low_memory_exit:
    movw    $low_memory_message, %dx
    movw    $low_memory_message_end - low_memory_message, %cx
    movw    $2, %bx
    movb    $0x40, %ah              # 40h: write CX bytes at DS:DX to handle BX
    int     $0x21
    movw    $0x4c02, %ax            # 4Ch: end with status 2
    int     $0x21
    .popsection

    .pushsection .rodata.low_memory_message, "a"
low_memory_message:
    .ascii  "VORNCFG: not enough memory\r\n"
low_memory_message_end:
    .popsection
)");
