// The launch stub: the part of SSH.COM that stays in memory while the
// backend runs. SSH.COM only.
//
// It gives back all memory behind the backend's path, so the backend gets
// almost all that DOS had given the front end. From then on the rest of
// the image may be overwritten by DOS, so the stub reports a refused launch
// itself and never returns to compiled code. dos_exec_and_exit has put the
// backend's command tail into our PSP at 80h and a blank FCB at 5Ch.
//
// The block it keeps, from the bottom up:
//   00h   the PSP: the command tail at 80h, the FCB at 5Ch
//   100h  the entry jump (start.cpp)
//         the EXEC parameter block
//         the stub's code
//         the error table (launch.cpp)
//         the name prefix ("vornd386: ")
//         the stub's stack, 640 bytes, over the start-up code (com.ld)
//         the backend's path, last: the block ends with it
// Resident programs that hook INT 21h in front of DOS (anti-virus checkers
// watching EXEC, disk caches, network redirectors) run on their caller's
// stack, and DOS saves the caller's registers there before it switches
// to its own: the stack has room for such a hook taking 512 bytes on top
// of that. Its calls push the stack down through the prefix and the error
// table first, which only a refused launch needs; the parameter block, the
// tail and the path, which every launch needs, are the last it reaches or
// out of its way.
asm(R"(
    .pushsection .text.entry, "ax"
# EXEC parameter block: environment 0 (DOS makes the backend a copy of
# ours), then the command tail and two FCBs as offset:segment, all in our
# PSP (segments filled in below).
launch_params:
    .word   0, 0x80, 0, 0x5c, 0, 0x5c, 0

    .globl dos_launch_stub
dos_launch_stub:                    # AX: paragraphs to keep (-mregparm=3)
    cli
    movw    $launch_stack_top, %sp
    sti
    movw    %ax, %bx
    movw    %cs, %ax
    movw    %ax, launch_params+4
    movw    %ax, launch_params+8
    movw    %ax, launch_params+12
    movb    $0x4a, %ah              # 4Ah: resize our block (ES) to BX paragraphs
    int     $0x21
    jc      launch_failed
    movw    $launch_path, %dx
    movw    $launch_params, %bx
    movw    $0x4b00, %ax            # 4B00h: load and run the program at DS:DX
    int     $0x21
    # DOS 2 comes back from EXEC with every register changed, SS:SP too:
    # make them ours again. The stack top is a constant, as nothing was
    # on the stack at the call. The carry EXEC set survives: mov, cli and
    # sti leave the flags alone.
    cli
    movw    %cs, %bx
    movw    %bx, %ss
    movw    $launch_stack_top, %sp
    sti
    movw    %bx, %ds
    movw    %bx, %es
    jc      launch_failed
    movb    $0x4d, %ah              # 4Dh: the child's exit code, in AL
    int     $0x21
    movb    $0x4c, %ah              # 4Ch: end with it
    int     $0x21

launch_failed:                      # AX: the DOS error code
    movw    %ax, %di
    movw    $launch_prefix, %si
    callw   launch_write
    # The error table: each list of codes ends with 0 and shares the text
    # behind it; an empty list starts the text for every other code.
    movw    $dos_error_table, %si
1:  movw    %si, %bx                # the entry's first code
    movw    %di, %dx                # DL: the code looked for
    xorb    %dh, %dh                # DH: found in this list
2:  lodsb
    testb   %al, %al
    jz      3f
    cmpb    %al, %dl
    jne     2b
    incb    %dh
    jmp     2b
3:  testb   %dh, %dh
    jnz     5f
    incw    %bx
    cmpw    %bx, %si                # an empty list
    je      5f
4:  lodsb                           # pass over this text
    testb   %al, %al
    jnz     4b
    jmp     1b
5:  callw   launch_write
    movw    $launch_newline, %si
    callw   launch_write
    movw    $0x4c01, %ax            # 4Ch: end with status 1
    int     $0x21

# Writes the zero-terminated text at SI on standard error.
launch_write:
    movw    %si, %dx
    xorw    %cx, %cx
6:  lodsb
    testb   %al, %al
    jz      7f
    incw    %cx
    jmp     6b
7:  movw    $2, %bx
    movb    $0x40, %ah              # 40h: write CX bytes at DS:DX to handle BX
    int     $0x21
    retw

launch_newline:
    .asciz  "\r\n"
    .popsection

    .pushsection .resident.prefix, "aw"
    .globl launch_prefix
launch_prefix:
    .space  12
    .popsection

    # The stub's stack lies between the two (com.ld): over code that runs
    # only before main, which the image need not hold as blank bytes.
    .pushsection .resident.path, "aw"
    .globl launch_path
    .balign 2
launch_stack_top:
launch_path:                        # last: the block is shrunk to the path's real length
    .space  128
    .popsection
)");
