/* A flat .COM image: one 64 KB segment, loaded at offset 0x100 behind the
   PSP. The entry jump, the launch stub, the error table and the stub's
   buffers come first, the backend's path last among them: that much stays
   in memory while the backend runs. Linked as ELF, so that --gc-sections
   drops what nothing uses; objcopy makes the flat image. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

/* The launch stub's stack: 512 bytes for resident programs, the rest
   for DOS and the stub. */
LAUNCH_STACK_SIZE = 640;

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.entry))
        KEEP(*(.resident.table))
        KEEP(*(.resident.prefix))
        /* The launch stub's stack (launch_stub.cpp) lies under the
           backend's path: the code that runs only before main, which the
           stack may overwrite once the stub runs, padded to the stack's
           size. Code of these names that a program lacks is padding. */
        __launch_stack_bottom = .;
        *(.text.cpu_check)
        *(.text.start_up)
        *(.text.dos_setup)
        *(.text._Z21dos_read_command_linei)
        . = MAX(., __launch_stack_bottom + (DEFINED(launch_path) ? LAUNCH_STACK_SIZE : 0));
        KEEP(*(.resident.path))
        *(.text .text.*)
        *(.rodata .rodata.*)
        *(.data .data.*)
    }
    /* Kept, so that --gc-sections cannot drop one unseen: the assertion
       below then fails the link of a program that has one. */
    .constructors : { KEEP(*(.init_array* .ctors*)) }
    .bss (NOLOAD) : {
        . = ALIGN(2);
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    /* What the program writes before it reads it (a file's block): after
       .bss, and not cleared at start-up. */
    .uninit (NOLOAD) : { *(.uninit .uninit.*) }
    __heap_start = .;

    /* The stack: deepest matcher recursion and the rest, 20 KB unless the
       program's link sets __program_stack_reserve (VORNCFG.COM: see
       vorncfg_image.cpp). The start-up code refuses a block without room
       for it and the least heap. */
    __stack_reserve = DEFINED(__program_stack_reserve) ? __program_stack_reserve : 20 * 1024;
    __heap_minimum = 2 * 1024;
    __memory_needed = __heap_start + __stack_reserve + __heap_minimum;
    /* Where the start-up code goes in a smaller block: the program's own
       __program_low_memory_exit (VORNCFG.COM: see vorncfg_image.cpp), or
       the quiet end with status 1 (for programs with start.cpp's code). */
    PROVIDE(__low_memory_exit = DEFINED(__program_low_memory_exit) ? __program_low_memory_exit : dos_start_refused);

    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) }
}

ASSERT((DEFINED(launch_path) ? launch_path : __launch_stack_bottom) - __launch_stack_bottom <= LAUNCH_STACK_SIZE + 16,
       "the code under the launch stub's stack outgrew it: the stub keeps more memory than it needs")
ASSERT(SIZEOF(.constructors) == 0, "static constructors would never run")
/* Image, .bss, stack and the least heap fit the segment: the start-up
   code compares __memory_needed, a 16-bit immediate, with a block of less
   than 64 KB (at most FFF0h bytes) and takes a bigger block as 64 KB. */
ASSERT(__memory_needed <= 0xFFF0, "image and .bss leave too little room for heap and stack")
