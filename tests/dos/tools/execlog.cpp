// EXECLOG FILE PROGRAM [ARGS]: runs PROGRAM with INT 21h hooked and writes
// to FILE the name every EXEC (4Bh) was handed in DS:DX while it ran, one
// line each: its own start of PROGRAM first, then those PROGRAM and its
// children made. Ends with PROGRAM's exit code, or 100 + the DOS error
// code when EXEC refuses it.
#include "tool_exec.hpp"

#include "platform/dos/dos.hpp"

// The hook sees the caller's registers and segments: it keeps every one
// of them but the flags it tests with, and reaches its own data through
// CS alone.
asm(R"(
    .pushsection .text.execlog_hook, "ax"
    .globl execlog_install, execlog_remove, execlog_names, execlog_used
execlog_hook:
    pushfw
    cld
    cmpb    $0x4b, %ah
    jne     3f
    pushw   %ax
    pushw   %si
    pushw   %di
    pushw   %es
    movw    %dx, %si
    pushw   %cs
    popw    %es
    movw    %cs:execlog_used, %di
1:  cmpw    $execlog_names+510, %di # room for the line end
    jae     2f
    lodsb                           # DS:SI, the caller's name
    testb   %al, %al
    jz      2f
    stosb
    jmp     1b
2:  movw    $0x0a0d, %ax            # CR LF
    stosw
    movw    %di, %cs:execlog_used
    popw    %es
    popw    %di
    popw    %si
    popw    %ax
3:  popfw
    ljmpw   *%cs:execlog_next

# Puts the hook on INT 21h (25h), after keeping the vector it replaces.
execlog_install:
    pushal
    pushw   %es
    xorw    %ax, %ax
    movw    %ax, %es
    movw    %es:0x84, %ax           # the vector of INT 21h: offset, segment
    movw    %ax, execlog_next
    movw    %es:0x86, %ax
    movw    %ax, execlog_next+2
    popw    %es
    movw    $execlog_hook, %dx
    movw    $0x2521, %ax
    int     $0x21
    movzwl  %sp, %esp               # its upper half, which POPAD leaves alone
    popal
    retl

# Gives INT 21h back the vector it had.
execlog_remove:
    pushal
    pushw   %ds
    ldsw    execlog_next, %dx
    movw    $0x2521, %ax
    int     $0x21
    movzwl  %sp, %esp
    popw    %ds
    popal
    retl
    .popsection

    .pushsection .data.execlog_hook, "aw"
    .balign 2
execlog_next:
    .word   0, 0
execlog_used:
    .word   execlog_names
execlog_names:
    .space  512
    .popsection
)");

extern "C" {
void execlog_install();
void execlog_remove();
extern char execlog_names[];
extern std::uint16_t execlog_used; // offset of the first free byte of execlog_names
}

int main(int argc, char** argv)
{
    if (argc < 3 || tool_shrink() < 0)
        return 99;
    int handle = dos_create(argv[1]);
    if (handle < 0)
        return 98;
    unsigned char tail[128];
    tool_join_tail(argv, 3, tail);
    execlog_install();
    int status = tool_exec(argv[2], 0, tail);
    execlog_remove();
    dos_write(handle, execlog_names, static_cast<std::uint16_t>(execlog_used - dos_offset(execlog_names)));
    dos_close(handle);
    return status < 0 ? 100 - 1 - status : status;
}
