// VORNCFG.COM's report takes more code than the front end: its image and
// .bss may reach 40 KB (com.ld asks 32 KB of other programs), which still
// leaves the stack its 20 KB and the heap at least 4 KB of the segment.
asm(".globl __image_limit\n"
    ".set __image_limit, 0xA000\n");
