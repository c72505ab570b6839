// REGPROBE.COM: a test tool that shows whether INT 21h, as this machine
// has it, keeps the upper halves of the 32-bit registers. It sets each to
// 1234h, calls INT 21h function 30h (the DOS version: harmless) and writes
// the registers whose upper half came back changed, in PUSHAD's order
// ("upper halves changed: EAX ECX EDX EBX ESP EBP ESI EDI"), or "none".
asm(R"(
    .code16
    .pushsection .text.entry, "ax"
    .globl _start
_start:
    cli                             # SP is not the stack pointer for a moment
    .irp    half, ax, bx, cx, dx, si, di, bp, sp
    rorl    $16, %e\half
    movw    $0x1234, %\half
    rorl    $16, %e\half
    .endr
    sti
    movb    $0x30, %ah              # 30h: the DOS version
    int     $0x21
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
    .popsection
)");
