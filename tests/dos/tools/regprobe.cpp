// REGPROBE.COM: a test tool that shows whether INT 21h, as this machine
// has it, keeps the upper halves of the 32-bit registers, and how much of
// the caller's stack it fills with F6h (as STACKUSE.COM does). It clears
// the 1,024 bytes below SP, sets the upper half of each register to 1234h,
// calls INT 21h function 30h (the DOS version: harmless) and writes the
// registers whose upper half came back changed, in PUSHAD's order ("upper
// halves changed: EAX ECX EDX EBX ESP EBP ESI EDI"), or "none", then on a
// second line the F6h bytes it finds in a row from 16 bytes below SP, where
// STACKUSE.COM puts them ("stack filled: 512 bytes"; an even count).
asm(R"(
    .code16
    .pushsection .text.entry, "ax"
    .globl _start
_start:
    cld
    movw    %sp, %di
    subw    $1024, %di
    movw    $1024, %cx
    xorb    %al, %al
    rep stosb                       # the bytes below SP, cleared
    cli                             # SP is not the stack pointer for a moment
    .irp    half, ax, bx, cx, dx, si, di, bp, sp
    rorl    $16, %e\half
    movw    $0x1234, %\half
    rorl    $16, %e\half
    .endr
    sti
    movb    $0x30, %ah              # 30h: the DOS version
    int     $0x21
    # Count the F6h bytes from 16 below SP down, where STACKUSE.COM
    # leaves them, a word at a time (its N is even, and a DOS's own word
    # below them may well end in F6h): 16-bit registers alone, so the
    # upper halves stay as INT 21h left them, and nothing pushed yet.
    std
    movw    %sp, %di
    subw    $18, %di
    movw    $(1024 - 16) / 2, %cx
    movw    $0xf6f6, %ax
    repe scasw
    je      4f                      # all of them
    incw    %cx                     # the last word compared is not one
4:  movw    $(1024 - 16) / 2, %ax
    subw    %cx, %ax
    shlw    $1, %ax
    movw    %ax, probe_filled
    cld
    pushal                          # EAX ECX EDX EBX ESP EBP ESI EDI, top down
    movzwl  %sp, %esp
    movw    %sp, %bp
    movw    $probe_changed, %dx
    movw    $probe_names - probe_changed, %cx
    callw   probe_write
    movw    $probe_names, %dx
    movw    $28, %si                # EAX's place
    xorw    %di, %di                # how many changed
1:  cmpw    $0x1234, 2(%bp,%si)
    je      2f
    movw    $4, %cx
    callw   probe_write
    incw    %di
2:  addw    $4, %dx
    subw    $4, %si
    jnc     1b
    testw   %di, %di
    jnz     3f
    movw    $probe_none, %dx
    movw    $5, %cx
    callw   probe_write
3:  movw    $probe_newline, %dx
    movw    $2, %cx
    callw   probe_write
    movw    $probe_stack, %dx
    movw    $probe_digits - probe_stack, %cx
    callw   probe_write
    movw    probe_filled, %ax       # its decimal digits, from the last one back
    movw    $probe_digits_end, %di
    movw    $10, %bx
6:  xorw    %dx, %dx
    divw    %bx
    addb    $'0', %dl
    decw    %di
    movb    %dl, (%di)
    testw   %ax, %ax
    jnz     6b
    movw    %di, %dx
    movw    $probe_digits_end, %cx
    subw    %di, %cx
    callw   probe_write
    movw    $probe_bytes, %dx
    movw    $probe_filled - probe_bytes, %cx
    callw   probe_write
    movw    $0x4c00, %ax            # 4Ch: end, status 0
    int     $0x21

# Writes CX bytes at DX on standard output; keeps DX.
probe_write:
    pushw   %dx
    movw    $1, %bx
    movb    $0x40, %ah              # 40h: write CX bytes at DS:DX to handle BX
    int     $0x21
    popw    %dx
    retw

probe_changed:
    .ascii  "upper halves changed:"
probe_names:
    .ascii  " EAX ECX EDX EBX ESP EBP ESI EDI"
probe_none:
    .ascii  " none"
probe_newline:
    .ascii  "\r\n"
probe_stack:
    .ascii  "stack filled: "
probe_digits:
    .ascii  "00000"
probe_digits_end:
probe_bytes:
    .ascii  " bytes\r\n"
probe_filled:
    .word   0
    .popsection
)");
