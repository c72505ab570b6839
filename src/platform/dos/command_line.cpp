// The command line as main sees it: the program path from behind the
// environment strings, and the arguments split from the PSP's command tail.
#include "platform/dos/dos.hpp"

const int MAX_TAIL_ARGUMENTS = 64; // a 127-byte tail holds at most 64 arguments
// Each is written before it is read, so they lie where the start-up code
// clears nothing.
#define UNCLEARED __attribute__((section(".uninit.command_line")))
static char program_path[128] UNCLEARED;
static char argument_text[256] UNCLEARED;
static char* argument_vector[MAX_TAIL_ARGUMENTS + 2] UNCLEARED;
char** dos_argv = argument_vector;

// The program's path from behind the environment strings (DOS 3.0 and
// later). Left empty when the block holds no complete path.
static void read_program_path()
{
    int at = dos_program_path_at();
    int count = at < 0 ? 0 : dos_environment_copy(at, program_path, sizeof program_path);
    int length = 0;
    while (length < count && program_path[length] != '\0')
        ++length;
    if (length >= count)
        program_path[0] = '\0'; // none, or cut: not a path to trust
}

// Length of the command tail: the length byte, but never past the first CR.
static int received_tail_length(const unsigned char* tail)
{
    int length = tail[0];
    if (length > 127)
        length = 127;
    for (int i = 0; i < length; ++i)
        if (tail[1 + i] == '\r')
            return i;
    return length;
}

// Splits the command tail at blanks and tabs; a double-quoted run belongs to
// one argument and loses its quotes ("" is an empty argument).
static int split_command_tail(std::uint16_t psp)
{
    unsigned char copy[128]; // the length byte and the tail, copied at once
    dos_far_read(psp, PSP_TAIL_LENGTH, copy, sizeof copy);
    const char* tail = reinterpret_cast<const char*>(copy + 1);
    int count = 1;
    int length = received_tail_length(copy);
    char* out = argument_text;
    int i = 0;
    while (count <= MAX_TAIL_ARGUMENTS) {
        while (i < length && (tail[i] == ' ' || tail[i] == '\t'))
            ++i;
        if (i >= length)
            break;
        argument_vector[count++] = out;
        for (int quoted = 0; i < length; ++i) {
            char byte = tail[i];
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

int dos_read_command_line(int dos_version)
{
    if (dos_version >= 3)
        read_program_path();
    else
        program_path[0] = '\0';
    argument_vector[0] = program_path;
    return split_command_tail(dos_psp_segment());
}
