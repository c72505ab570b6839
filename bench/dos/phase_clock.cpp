// The clock of bench/dos_start_phases.sh: phase_mark records the time now
// in the next slot of the phase table whose address PHASERUN.COM left in
// the BIOS's inter-application area (0040:00F0: offset, then segment; the
// table's first word counts its slots). The time is a count of the
// timer's clocks (1,193,182 a second): the BIOS tick's low word above the
// clocks into the tick, read from timer 0, which PHASERUN.COM sets to
// count down by one (mode 2) for the run. 8086 code, called near
// (CALLW): it runs before the processor test, and keeps every register
// and the flags.
asm(R"(
    .pushsection .text.phase_mark, "ax"
    .code16
    .arch i8086, jumps
    .globl phase_mark
phase_mark:
    pushfw
    pushw   %ax
    pushw   %bx
    pushw   %cx
    pushw   %dx
    pushw   %ds
    cli
    movw    $0x40, %ax
    movw    %ax, %ds
    xorb    %al, %al                # timer 0's count latched ...
    outb    %al, $0x43
    inb     $0x40, %al              # ... and read, low byte first
    movb    %al, %cl
    inb     $0x40, %al
    movb    %al, %ch
    movw    0x6c, %dx               # the tick's low word
    movb    $0x0a, %al              # the interrupt controller's request register
    outb    %al, $0x20
    inb     $0x20, %al
    testb   $1, %al                 # a tick requested but not yet counted ...
    jz      1f
    cmpw    $0x8000, %cx            # ... and the count just started again
    jb      1f
    incw    %dx
1:  negw    %cx                     # clocks into the tick: 65536 - count
    movw    0xf0, %bx
    movw    0xf2, %ax
    movw    %ax, %ds                # DS:BX: the table
    movw    (%bx), %ax
    incw    (%bx)
    shlw    $1, %ax
    shlw    $1, %ax
    addw    %ax, %bx
    movw    %cx, 2(%bx)
    movw    %dx, 4(%bx)
    popw    %ds
    popw    %dx
    popw    %cx
    popw    %bx
    popw    %ax
    popfw
    retw
    .arch i386
    .code16gcc
    .popsection
)");
