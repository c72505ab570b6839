/* A flat .COM image: one 64 KB segment, loaded at offset 0x100 behind the
   PSP. The entry code and the launch stub come first, so the stub stays
   in the little memory that is kept while the backend runs. */
OUTPUT_FORMAT(binary)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.entry))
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
    __launch_paragraphs = (__launch_end + 15) / 16;

    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) }
}

ASSERT(SIZEOF(.constructors) == 0, "static constructors would never run")
ASSERT(__heap_start < 0x8000, "image and .bss leave too little room for heap and stack")
