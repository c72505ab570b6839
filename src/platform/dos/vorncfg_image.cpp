// VORNCFG.COM's stack reserve, which com.ld adds to its image, .bss and
// least heap. Its deepest stack is the matcher's plain backtracking of the
// longest Host pattern, 250 '*': 251 nested frames of re_match_from
// (a search whose scratch could not be had from the heap backtracks
// plainly). bench/vorncfg_stack.sh prints the parts from the link's own
// call graph and frames:
//   main to the matcher's first frame        1,268 bytes
//   250 more levels of 32 bytes              8,000 bytes
//   the deepest chain below a level            236 bytes
//   together                                 9,504 bytes
// (the converter's deepest chain, 16 Includes deep, is 3,488 bytes), and
// 1,248 bytes more for interrupt handlers and DOS calls on this stack:
// 10,752 bytes.
asm(".globl __program_stack_reserve\n"
    ".set __program_stack_reserve, 10752\n");
