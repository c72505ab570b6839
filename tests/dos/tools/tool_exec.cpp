/*
 * Runs a child program under DOS and gives the tools around it their helpers for tails, files and
 * numbers. tool_shrink has to come before tool_exec, since EXEC needs free memory to load the
 * child. tool_exec builds the parameter block, tool_exec_raw makes the DOS call, and a second call
 * then fetches the exit code. Failures come back below zero, so they can't be mistaken for an exit
 * code of 0 to 255.
 */
#include "tool_exec.hpp"

#include "platform/dos/dos.hpp"

// After EXEC only CS is sure to be ours, so SP is saved and reloaded through it. The result waits
// in memory because POPAD puts the old EAX back.
asm(R"(
    .pushsection .text.tool_exec_raw, "ax"
    .globl tool_exec_raw
# EAX: the program's path, EDX: the EXEC parameter block. Returns 0, or
# the DOS error code when EXEC refuses the program.
tool_exec_raw:
    pushal
    movl    %edx, %ebx
    movl    %eax, %edx
    movw    %sp, %cs:tool_saved_sp
    movw    $0x4b00, %ax            # 4B00h: load and run
    int     $0x21
    cli                             # DOS 2 changes every register, SS:SP too
    movw    %cs, %bx
    movw    %bx, %ss
    movw    %cs:tool_saved_sp, %sp
    movzwl  %sp, %esp               # and its upper half, which POPAD leaves alone
    sti
    movw    %bx, %ds
    movw    %bx, %es
    jc      1f                      # mov, cli and sti leave the carry alone
    xorw    %ax, %ax
1:  movw    %ax, tool_exec_error
    popal
    movzwl  tool_exec_error, %eax
    retl
    .popsection
    .pushsection .data.tool_exec_raw, "aw"
tool_saved_sp:
    .word   0
tool_exec_error:
    .word   0
    .popsection
)");

extern "C" int tool_exec_raw(const char* path, const void* parameters);

int tool_shrink()
{
    dos_regs r = {0x4A00, 0x1000, 0, 0, 0, 0, 0}; // 4Ah: our block becomes 64 KB
    return dos_call(&r) ? -1 - r.ax : 0;
}

static unsigned char blank_fcb[16] = {0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

int tool_exec(const char* path, std::uint16_t environment, const unsigned char* tail)
{
    std::uint16_t segment = dos_psp_segment();
    // Three far pointers follow the environment, offset first: the tail, then two FCBs that share
    // one blank.
    std::uint16_t parameters[7] = {environment, dos_offset(tail), segment, dos_offset(blank_fcb), segment,
                                   dos_offset(blank_fcb), segment};
    int error = tool_exec_raw(path, parameters);
    // Error 8 (not enough memory) becomes -9.
    if (error != 0)
        return -1 - error;
    dos_regs r = {0x4D00, 0, 0, 0, 0, 0, 0}; // 4Dh: the child's exit code
    dos_call(&r);
    // AH tells how the child ended; only AL is its code.
    return r.ax & 0xFF;
}

void tool_join_tail(char** argv, int from, unsigned char* tail)
{
    int length = 0;
    for (int i = from; argv[i] != nullptr; ++i) {
        // Stopping at 126 leaves tail[127] for the CR; longer arguments are cut.
        if (i > from && length < 126)
            tail[1 + length++] = ' ';
        for (const char* byte = argv[i]; *byte != '\0' && length < 126; ++byte)
            tail[1 + length++] = static_cast<unsigned char>(*byte);
    }
    // The length byte leaves the CR out.
    tail[0] = static_cast<unsigned char>(length);
    tail[1 + length] = '\r';
}

int tool_read_file(const char* name, unsigned char* buffer, int size)
{
    int handle = dos_open_read(name);
    if (handle < 0)
        return -1;
    int length = 0;
    // A read may return less than asked, so it repeats until the buffer is full or nothing more
    // comes.
    for (int count; length < size && (count = dos_read(handle, buffer + length,
                                                        static_cast<std::uint16_t>(size - length))) > 0;)
        length += count;
    dos_close(handle);
    return length;
}

std::uint32_t tool_number(const char* text)
{
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + static_cast<std::uint32_t>(*text - '0');
    return value;
}
