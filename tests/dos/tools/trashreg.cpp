// TRASHREG.COM: a resident test tool that stands for the 386-aware
// drivers and resident programs that use 32-bit registers and restore
// only their 16-bit halves. It hooks INT 21h and, on every call, puts
// garbage into the upper half of every 32-bit register (EAX, EBX, ECX,
// EDX, ESI, EDI, EBP and ESP: DOS returns nothing there), different on
// every call, then chains to DOS with the lower halves and the flags as
// the caller left them. DOS works on the lower halves alone, so the
// garbage comes back to the caller. It stays resident until DOS restarts.
asm(R"(
    .code16
    .pushsection .text.entry, "ax"
    .globl _start
_start:
    jmp     install

trash_int21:
    pushfw
    pushw   %ax
    incw    %cs:call_count
    movw    %cs:call_count, %ax
    xorw    $0xa5c3, %ax            # AX: this call's garbage
    .irp    half, bx, cx, dx, si, di, bp, sp
    rorl    $16, %e\half            # the upper half in the lower ...
    movw    %ax, %\half             # ... takes the garbage ...
    rorl    $16, %e\half            # ... and goes back up
    addw    $0x3b1d, %ax
    .endr
    shll    $16, %eax
    popw    %ax
    popfw
    ljmp    *%cs:old_int21

old_int21:
    .word   0, 0
call_count:
    .word   0
resident_end:
    .popsection

    .pushsection .text.install, "ax"
install:
    movw    $0x3521, %ax            # 35h: the INT 21h vector, in ES:BX
    int     $0x21
    movw    %bx, old_int21
    movw    %es, old_int21+2
    movw    $trash_int21, %dx
    movw    $0x2521, %ax            # 25h: INT 21h to DS:DX
    int     $0x21
    movw    $resident_end + 15, %dx
    shrw    $4, %dx
    movw    $0x3100, %ax            # 31h: stay resident with DX paragraphs, status 0
    int     $0x21
    .popsection
)");
