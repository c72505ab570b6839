// The command line as main sees it: the program path from behind the
// environment strings, and the arguments split from the PSP's command tail.
#include "platform/dos/dos.hpp"

const int MAX_TAIL_ARGUMENTS = 64; // a 127-byte tail holds at most 64 arguments
static char program_path[128];
static char argument_text[256];
static char* argument_vector[MAX_TAIL_ARGUMENTS + 2];
char** dos_argv = argument_vector;

// The program's path from behind the environment strings (DOS 3.0 and
// later). Left empty when the block holds no complete path.
static void read_program_path()
{
    program_path[0] = '\0';
    int at = dos_program_path_at();
    if (at < 0)
        return;
    for (int i = 0; i < static_cast<int>(sizeof program_path); ++i) {
        unsigned char byte = dos_environment_byte(at + i);
        program_path[i] = static_cast<char>(byte);
        if (byte == 0)
            return;
    }
    program_path[0] = '\0'; // cut: not a path to trust
}

static char tail_byte(std::uint16_t psp, int at)
{
    return static_cast<char>(dos_peek(psp, static_cast<std::uint16_t>(PSP_TAIL + at)));
}

// Length of the command tail: the length byte, but never past the first CR.
static int received_tail_length(std::uint16_t psp)
{
    int length = dos_peek(psp, PSP_TAIL_LENGTH);
    if (length > 127)
        length = 127;
    for (int i = 0; i < length; ++i)
        if (tail_byte(psp, i) == '\r')
            return i;
    return length;
}

// Splits the command tail at blanks and tabs; a double-quoted run belongs to
// one argument and loses its quotes ("" is an empty argument).
static int split_command_tail(std::uint16_t psp)
{
    int count = 1;
    int length = received_tail_length(psp);
    char* out = argument_text;
    int i = 0;
    while (count <= MAX_TAIL_ARGUMENTS) {
        while (i < length && (tail_byte(psp, i) == ' ' || tail_byte(psp, i) == '\t'))
            ++i;
        if (i >= length)
            break;
        argument_vector[count++] = out;
        for (int quoted = 0; i < length; ++i) {
            char byte = tail_byte(psp, i);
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
