// Start-up of the .COM program and the launch stub.
//
// The entry code runs at offset 0x100 with CS = DS = ES = SS = the PSP's
// segment: it zero-extends SP into ESP (compiled code addresses the stack
// through ESP), clears .bss, builds argc/argv, calls main and exits with
// its result.
//
// The launch stub and everything it uses sit right behind the entry code,
// in the first kilobyte or so of the image. Before it runs the backend it
// gives back all memory above itself, so the backend gets almost all that
// DOS had given the front end. From then on the rest of the image may be
// overwritten by DOS, so the stub reports a refused launch itself and
// never returns to compiled code.
#include "platform/dos/dos.hpp"

#include "common/bytes.hpp"

asm(R"(
    .pushsection .text.entry, "ax"
    .globl _start
_start:
    movzwl  %sp, %esp
    cld
    movw    $__bss_start, %di
    movw    $__bss_end, %cx
    subw    %di, %cx
    xorb    %al, %al
    rep stosb
    calll   dos_setup
    movl    dos_argc, %eax
    movl    dos_argv, %edx
    calll   main
    movb    $0x4c, %ah
    int     $0x21

    .globl dos_launch_stub
dos_launch_stub:
    cli
    movw    $launch_stack_top, %sp
    sti
    movw    %cs, %ax
    movw    %ax, launch_params+4
    movw    %ax, launch_params+8
    movw    %ax, launch_params+12
    movw    $__launch_paragraphs, %bx
    movb    $0x4a, %ah
    int     $0x21
    jc      launch_failed
    movw    %sp, launch_saved_sp
    movw    $launch_path, %dx
    movw    $launch_params, %bx
    movw    $0x4b00, %ax
    int     $0x21
    cli
    movw    %cs, %bx
    movw    %bx, %ss
    movw    %cs:launch_saved_sp, %sp
    sti
    movw    %bx, %ds
    movw    %bx, %es
    jc      launch_failed
    movb    $0x4d, %ah
    int     $0x21
    movb    $0x4c, %ah
    int     $0x21

launch_failed:
    movb    %al, %dl
    movw    $launch_prefix, %si
    callw   launch_write
    movw    $dos_error_table, %si
1:  lodsb
    testb   %al, %al
    jz      3f
    cmpb    %al, %dl
    je      3f
2:  lodsb
    testb   %al, %al
    jnz     2b
    jmp     1b
3:  callw   launch_write
    movw    $launch_newline, %si
    callw   launch_write
    movw    $0x4c01, %ax
    int     $0x21

# Writes the zero-terminated text at SI on standard error.
launch_write:
    movw    %si, %dx
    xorw    %cx, %cx
4:  lodsb
    testb   %al, %al
    jz      5f
    incw    %cx
    jmp     4b
5:  movw    $2, %bx
    movb    $0x40, %ah
    int     $0x21
    retw

# EXEC parameter block: environment 0 (a copy of ours), then the command
# tail and two FCBs as offset:segment (segments filled in above).
launch_params:
    .word   0, launch_tail, 0, launch_fcb, 0, launch_fcb, 0
launch_fcb:
    .byte   0
    .ascii  "           "
    .byte   0, 0, 0, 0
launch_saved_sp:
    .word   0
launch_newline:
    .asciz  "\r\n"
    .globl launch_prefix, launch_tail, launch_path
launch_prefix:
    .space  16
launch_tail:
    .space  128
launch_path:
    .space  128

# DOS error code, then its text; code 0 starts the text for all others.
    .globl dos_error_table
dos_error_table:
    .byte   2
    .asciz  "No such file or directory"
    .byte   3
    .asciz  "No such file or directory"
    .byte   5
    .asciz  "Permission denied"
    .byte   8
    .asciz  "Not enough memory"
    .byte   10
    .asciz  "Arg list too big"
    .byte   0xE2
    .asciz  "Arg list too big"
    .byte   11
    .asciz  "Exec format error"
    .byte   0
    .asciz  "Invalid argument"

    .balign 2
    .space  256
launch_stack_top:
    .globl __launch_end
__launch_end:
    .popsection
)");

extern "C" {
extern char launch_prefix[16];
extern char launch_tail[128];
extern char launch_path[128];
[[noreturn]] void dos_launch_stub();

int dos_argc;
char** dos_argv;
void dos_setup();
}

void dos_heap_init(std::uint32_t stack_pointer);

const int MAX_ARGUMENTS = 64; // a 126-byte tail holds at most 63 arguments
static char program_path[128];
static char argument_text[256];
static char* argument_vector[MAX_ARGUMENTS + 2];

static std::uint16_t peek_word(std::uint16_t segment, std::uint16_t offset)
{
    return static_cast<std::uint16_t>(dos_peek(segment, offset) | dos_peek(segment, offset + 1) << 8);
}

// The program's path from behind the environment strings (DOS 3.0 and later).
static void read_program_path(std::uint16_t psp)
{
    std::uint16_t environment = peek_word(psp, 0x2C);
    std::uint16_t at = 0;
    while (dos_peek(environment, at) != 0 || dos_peek(environment, at + 1) != 0) {
        if (++at > 0x7FF0)
            return; // no end of the strings: leave the path empty
    }
    at += 4; // the two zero bytes and the string count
    for (int i = 0; i < static_cast<int>(sizeof program_path) - 1; ++i) {
        char byte = static_cast<char>(dos_peek(environment, at + i));
        if (byte == '\0')
            break;
        program_path[i] = byte;
    }
}

// Splits the command tail at blanks and tabs; a double-quoted run belongs to
// one argument and loses its quotes ("" is an empty argument).
static int split_command_tail(std::uint16_t psp)
{
    int count = 1;
    int length = dos_peek(psp, 0x80);
    if (length > 127)
        length = 127;
    char* out = argument_text;
    int i = 0;
    while (count <= MAX_ARGUMENTS) {
        while (i < length && (dos_peek(psp, 0x81 + i) == ' ' || dos_peek(psp, 0x81 + i) == '\t'))
            ++i;
        if (i >= length)
            break;
        argument_vector[count++] = out;
        for (int quoted = 0; i < length; ++i) {
            char byte = static_cast<char>(dos_peek(psp, 0x81 + i));
            if (byte == '\r')
                break;
            if (byte == '"')
                quoted = !quoted;
            else if (!quoted && (byte == ' ' || byte == '\t'))
                break;
            else
                *out++ = byte;
        }
        *out++ = '\0';
    }
    argument_vector[count] = nullptr;
    return count;
}

void dos_setup()
{
    dos_regs r = {0x3000, 0, 0, 0, 0, 0};
    dos_call(&r);
    if ((r.ax & 0xFF) < 2)
        asm volatile("int $0x20"); // DOS 1 has no handles: nothing this program can do

    std::uint16_t psp = dos_psp_segment();
    if ((r.ax & 0xFF) >= 3)
        read_program_path(psp);
    argument_vector[0] = program_path;
    dos_argc = split_command_tail(psp);
    dos_argv = argument_vector;

    std::uint32_t stack_pointer;
    asm volatile("movl %%esp, %0" : "=r"(stack_pointer));
    dos_heap_init(stack_pointer);
}

[[noreturn]] void dos_exec_and_exit(const char* path, const char* tail, int tail_length, const char* name)
{
    int i = 0;
    for (; path[i] != '\0' && i < static_cast<int>(sizeof launch_path) - 1; ++i)
        launch_path[i] = path[i];
    launch_path[i] = '\0';
    launch_tail[0] = static_cast<char>(tail_length);
    for (i = 0; i < tail_length; ++i)
        launch_tail[1 + i] = tail[i];
    launch_tail[1 + tail_length] = '\r';
    for (i = 0; name[i] != '\0' && i < static_cast<int>(sizeof launch_prefix) - 3; ++i)
        launch_prefix[i] = name[i];
    text_copy(launch_prefix + i, ": ");
    dos_launch_stub();
}
