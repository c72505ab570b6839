// STACKUSE.COM [N]: a resident test tool that stands for the resident
// programs that hook INT 21h in front of DOS and run on the caller's stack
// (anti-virus checkers watching EXEC, disk caches, network redirectors).
// On every INT 21h call it takes N bytes of the caller's stack (512 unless
// a decimal N is given; an odd N is taken as the next even one, so that
// SP stays even), fills them with F6h, and chains to DOS below
// them with the caller's registers and flags; DOS's answer goes back to
// the caller. Besides the N bytes it keeps five words there (BP, AX, CX,
// DI, ES), and its chain to DOS pushes three (flags and far return): N + 16
// bytes under the caller's own interrupt frame, before DOS adds its own. It finds its bytes again through BP, which
// DOS gives back as it was, after EXEC too (both DOS 3 and later and
// DOSBox save the caller's registers on the call's stack and restore them
// from there). It stays resident until DOS restarts.
asm(R"(
    .code16
    .pushsection .text.entry, "ax"
    .globl _start
_start:
    jmp     install

stack_int21:
    pushw   %bp
    movw    %sp, %bp                # 2(BP): the caller's IP, CS, flags
    pushw   %ax
    pushw   %cx
    pushw   %di
    pushw   %es
    subw    %cs:stack_depth, %sp
    movw    %sp, %di
    movw    %ss, %ax
    movw    %ax, %es
    movw    %cs:stack_depth, %cx
    movb    $0xf6, %al
    cld
    rep stosb                       # the N bytes, filled
    movw    -8(%bp), %es
    movw    -6(%bp), %di
    movw    -4(%bp), %cx
    movw    -2(%bp), %ax
    pushw   6(%bp)
    popfw                           # the caller's flags, DF and all
    pushfw
    lcall   *%cs:old_int21
    movw    %bp, %sp                # mov and pop keep DOS's flags
    popw    %bp
    lretw   $2                      # back with DOS's flags

old_int21:
    .word   0, 0
stack_depth:
    .word   512
resident_end:
    .popsection

    .pushsection .text.install, "ax"
install:
    movw    $0x81, %si              # the command tail: a decimal N, if any
    xorw    %bx, %bx
    xorb    %ch, %ch                # CH: digits seen
1:  lodsb
    cmpb    $' ', %al
    je      1b
2:  subb    $'0', %al
    cmpb    $9, %al
    ja      3f
    movb    %al, %cl
    movw    $10, %ax
    mulw    %bx
    addb    %cl, %al
    adcb    $0, %ah
    movw    %ax, %bx
    incb    %ch
    lodsb
    jmp     2b
3:  testb   %ch, %ch
    jz      4f
    incw    %bx
    andb    $0xfe, %bl
    movw    %bx, stack_depth
4:  movw    $0x3521, %ax            # 35h: the INT 21h vector, in ES:BX
    int     $0x21
    movw    %bx, old_int21
    movw    %es, old_int21+2
    movw    $stack_int21, %dx
    movw    $0x2521, %ax            # 25h: INT 21h to DS:DX
    int     $0x21
    movw    $resident_end + 15, %dx
    shrw    $4, %dx
    movw    $0x3100, %ax            # 31h: stay resident with DX paragraphs, status 0
    int     $0x21
    .popsection
)");
