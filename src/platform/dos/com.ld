/* A flat .COM image: one 64 KB segment, loaded at offset 0x100 behind the
   PSP. The entry jump, the launch stub, the error table and the stub's
   buffers come first, the backend's path last among them: that much stays
   in memory while the backend runs. Linked as ELF, so that --gc-sections
   drops what nothing uses; objcopy makes the flat image. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.entry))
        KEEP(*(.resident.table))
        KEEP(*(.resident.buffers))
        *(.text .text.*)
        *(.rodata .rodata.*)
        *(.data .data.*)
    }
    .constructors : { *(.init_array*) *(.ctors*) }
    .bss (NOLOAD) : {
        . = ALIGN(2);
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    __heap_start = .;

    /* The stack: deepest matcher recursion and the rest. The start-up code
       refuses a block without room for it and a little heap. */
    __stack_reserve = 20 * 1024;
    __memory_needed = __heap_start + __stack_reserve + 2 * 1024;

    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) }
}

ASSERT(SIZEOF(.constructors) == 0, "static constructors would never run")
/* Image and .bss end below 32 KB, leaving the rest of the segment to heap
   and stack, unless the program's link sets __image_limit itself. */
ASSERT(__heap_start < (DEFINED(__image_limit) ? __image_limit : 0x8000),
       "image and .bss leave too little room for heap and stack")
