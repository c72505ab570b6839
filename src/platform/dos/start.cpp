// Start-up of the .COM program. SSH.COM only.
//
// DOS starts a .COM at offset 100h with CS = DS = ES = SS = the PSP's
// segment. The entry jumps over the launch stub (launch_stub.cpp), which
// follows it and stays in memory while the backend runs, to the processor
// test (cpu_check.cpp); on a 386 or later that goes on to the start-up
// code: it puts the stack top at the end of the block DOS gave us (PSP:02h
// says where that is; SP alone does not), ends with status 1 and prints
// nothing when the block is too small for image, heap and stack (unless
// the program has its own way out for that: see com.ld), clears
// .bss four bytes a step, builds argc/argv and calls main, then ends with
// main's result.
#include "platform/dos/dos.hpp"

asm(R"(
    .pushsection .text.entry, "ax"
    .globl _start
_start:
    jmp     dos_cpu_check
    .popsection

    .pushsection .text.start_up, "ax"
    .globl dos_start_up
dos_start_up:
    cld
    movw    0x02, %ax               # PSP:02h: the first segment after our block
    movw    %cs, %bx
    subw    %bx, %ax                # paragraphs in our block
    cmpw    $0x1000, %ax
    jae     1f                      # 64 KB or more: the whole segment is ours
    shlw    $4, %ax
    cmpw    $__memory_needed, %ax
    jb      __low_memory_exit       # com.ld: the program's own, or dos_start_refused
    movw    %ax, %sp                # the stack grows down from the block's end
1:  movzwl  %sp, %esp               # compiled code addresses the stack through ESP
    movw    $__bss_start, %di       # .bss is cleared four bytes at a time, up to 3
    movw    $__bss_end + 3, %cx     # bytes of the heap with it (the least heap is
    subw    %di, %cx                # there, free)
    shrw    $2, %cx
    xorl    %eax, %eax
    rep stosl
    calll   dos_setup               # argc in EAX
    movl    dos_argv, %edx
    # The whole DOS build passes the first arguments in EAX, EDX, ECX
    # (-mregparm=3): main(argc, argv) takes them from EAX and EDX.
    calll   main
    movb    $0x4c, %ah              # 4Ch: end the program, status AL
    int     $0x21
    .globl dos_start_refused
dos_start_refused:
    movw    $0x4c01, %ax            # too little memory: status 1, nothing said
    int     $0x21
    .popsection
)");

extern "C" {
extern char __heap_start[];
extern char __stack_reserve[]; // its address is the stack's size, set in com.ld
int dos_setup();
}

int dos_setup()
{
    dos_regs r = {0x3000, 0, 0, 0, 0, 0, 0}; // 30h: DOS version, major in AL
    dos_call(&r);
    int version = r.ax & 0xFF;
    if (version < 2)
        asm volatile("int $0x20"); // DOS 1 has no handles: nothing this program can do
    int argc = dos_read_command_line(version);
    std::uint32_t stack_pointer;
    asm volatile("movl %%esp, %0" : "=r"(stack_pointer));
    std::uint32_t reserve = reinterpret_cast<std::uint32_t>(__stack_reserve);
    dos_heap_init(__heap_start, reinterpret_cast<char*>(stack_pointer > reserve ? stack_pointer - reserve : 0));
    return argc;
}
