// The launch by the DOS rules. The entries after the first become one
// command tail joined by single blanks; the backend is looked for in the
// working directory, then in each directory of PATH, first as NAME.COM,
// then as NAME.EXE. The program found is run by the resident launch stub,
// under its absolute name.
#include "platform/platform.hpp"

#include "common/bytes.hpp"
#include "platform/dos/dos.hpp"

// Each list of codes (ended by 0) shares the text behind it; an empty list
// starts the text for every other code. The launch stub reads this table
// too (its section is given in dos.hpp). Byte-aligned: g++ would align an
// array this long to 32 bytes, a gap in the image for nothing.
extern "C" __attribute__((aligned(1))) const char dos_error_table[] =
    "\x02\x03\0No such file or directory\0"
    "\x05\0Permission denied\0"
    "\x08\0Not enough memory\0"
    "\x0A\xE2\0Arg list too big\0"
    "\x0B\0Exec format error\0"
    "\0Invalid argument";

const char* dos_error_text(int code)
{
    for (const char* entry = dos_error_table;;) {
        bool found = *entry == '\0'; // an empty list: every other code
        for (; *entry != '\0'; ++entry)
            found |= static_cast<unsigned char>(*entry) == code;
        if (found)
            return entry + 1;
        for (++entry; *entry != '\0'; ++entry) {
        }
        ++entry;
    }
}

int dos_error_means_absent(int code)
{
    return code == 2 || code == 3 || dos_error_text(code) == dos_error_text(0);
}

int platform_error_too_big()
{
    return DOS_ERROR_TOO_BIG;
}

const char* platform_error_text(int code)
{
    return dos_error_text(code);
}

static const int TAIL_SIZE = 126;
static const int PATH_SIZE = LAUNCH_PATH_SIZE;

// The backend's command tail: argv[1..] joined by single blanks.
struct command_tail {
    char bytes[TAIL_SIZE];
    int length;
};

// Joins argv[1..] into `tail`. Returns 0 when they make more than 126
// characters.
static int build_command_tail(const char* const* argv, command_tail* tail)
{
    int length = 0;
    for (int i = 1; argv[0] != nullptr && argv[i] != nullptr; ++i) {
        if (i > 1 && length < TAIL_SIZE)
            tail->bytes[length] = ' ';
        length += i > 1; // the blank before each argument after the first
        for (const char* byte = argv[i]; *byte != '\0'; ++byte, ++length)
            if (length < TAIL_SIZE)
                tail->bytes[length] = *byte;
        if (length > TAIL_SIZE)
            return 0;
    }
    tail->length = length;
    return 1;
}

// Starts `path` if a file of that name is there. Returns the error that
// says why not; a directory of that name counts as no file (EXEC would
// say 02h there too).
static int try_path(const char* path, const char* name, const command_tail* tail)
{
    int attributes = dos_attributes(path);
    if (attributes < 0)
        return -1 - attributes;
    if (attributes & DOS_ATTRIBUTE_DIRECTORY)
        return 2;
    dos_exec_and_exit(path, tail->bytes, tail->length, name);
}

static int has_extension(const char* name)
{
    const char* dot = nullptr;
    for (; *name != '\0'; ++name)
        if (*name == '.')
            dot = name;
        else if (*name == '\\' || *name == ':')
            dot = nullptr;
    return dot != nullptr;
}

// Makes the name in `path` absolute, so that the backend's own path (DOS
// copies the name EXEC gets) names its file from any directory: the drive
// and the current directory of that drive are put in front where the name
// leaves them out (a network name, \\SERVER\..., has neither), and the
// letters are made upper case, as DOS writes names. Returns the length, or
// -1 when DOS knows no such drive or no DOS path holds the result.
static int make_absolute(char* path)
{
    char full[3 + 64 + PATH_SIZE];
    int length = 0;
    int given = 0; // bytes of `path` the prefix stands for
    if (path[0] != '\\' || path[1] != '\\') {
        given = path[0] != '\0' && path[1] == ':' ? 2 : 0;
        full[0] = given ? letter_upper(path[0]) : dos_current_drive();
        full[1] = ':';
        length = 2;
        if (path[given] != '\\') {
            full[2] = '\\';
            if (dos_current_directory(full[0], full + 3) != 0)
                return -1;
            length = 3 + static_cast<int>(text_length(full + 3));
            if (length > 3)
                full[length++] = '\\';
        }
    }
    int rest = static_cast<int>(text_length(path + given));
    if (length + rest >= PATH_SIZE)
        return -1;
    text_copy(full + length, path + given);
    for (int i = 0; i <= length + rest; ++i)
        path[i] = letter_upper(full[i]);
    return length + rest;
}

// Tries `name` behind the first `used` bytes of `path` (a directory with
// its backslash, or nothing for the working directory) under its absolute
// name.
static int try_directory(char* path, int used, const char* name, const command_tail* tail)
{
    int name_length = static_cast<int>(text_length(name));
    if (used + name_length >= PATH_SIZE)
        return 3; // no such path can exist
    text_copy(path + used, name);
    used = make_absolute(path);
    if (used < 0 || used + 5 > PATH_SIZE)
        return 3;
    if (has_extension(name))
        return try_path(path, name, tail);
    text_copy(path + used, ".COM");
    int error = try_path(path, name, tail);
    if (!dos_error_means_absent(error))
        return error;
    text_copy(path + used, ".EXE");
    return try_path(path, name, tail);
}

// Tries `name` in each directory of PATH, read in place from the
// environment block, whatever its length.
static int try_search_path(const char* name, int error, const command_tail* tail)
{
    int at = dos_find_variable("PATH");
    if (at < 0)
        return error;
    char path[PATH_SIZE];
    for (;;) {
        // The entry as far as a directory's path can reach, in one copy;
        // the end of one that reaches further is looked for a byte at a
        // time.
        int count = dos_environment_copy(at, path, PATH_SIZE);
        int used = 0;
        while (used < count && path[used] != '\0' && path[used] != ';')
            ++used;
        int end = at + used;
        while (dos_environment_byte(end) != 0 && dos_environment_byte(end) != ';')
            ++end;
        if (used < PATH_SIZE) {
            if (used == 0 || path[used - 1] != '\\')
                path[used++] = '\\'; // an empty entry is the root of the current drive
            error = try_directory(path, used, name, tail);
        } else {
            error = 3; // too long to be a directory
        }
        if (!dos_error_means_absent(error) || dos_environment_byte(end) == 0)
            return error;
        at = end + 1;
    }
}

int platform_launch(const char* name, const char* const* argv)
{
    command_tail tail;
    if (!build_command_tail(argv, &tail))
        return DOS_ERROR_TOO_BIG;
    char path[PATH_SIZE];
    int error = try_directory(path, 0, name, &tail);
    if (!dos_error_means_absent(error) || name[0] == '\0' || name[0] == '\\' || name[1] == ':')
        return error;
    return try_search_path(name, error, &tail);
}

[[noreturn]] void dos_exec_and_exit(const char* path, const char* tail, int length, const char* name)
{
    std::uint16_t psp = dos_psp_segment();
    int i = 0;
    for (; path[i] != '\0' && i < LAUNCH_PATH_SIZE - 1; ++i)
        launch_path[i] = path[i];
    launch_path[i] = '\0';
    std::uint16_t paragraphs = static_cast<std::uint16_t>((dos_offset(launch_path) + i + 1 + 15) / 16);

    // Our own tail has been read: the backend's goes in its place, and a
    // blank FCB at 5Ch serves as both of the backend's FCBs.
    if (length > TAIL_SIZE)
        length = TAIL_SIZE;
    dos_poke(psp, PSP_TAIL_LENGTH, static_cast<unsigned char>(length));
    for (i = 0; i < length; ++i)
        dos_poke(psp, static_cast<std::uint16_t>(PSP_TAIL + i), static_cast<unsigned char>(tail[i]));
    dos_poke(psp, static_cast<std::uint16_t>(PSP_TAIL + length), '\r');
    for (i = 0; i < 16; ++i)
        dos_poke(psp, static_cast<std::uint16_t>(PSP_FCB + i), i >= 1 && i <= 11 ? ' ' : 0);

    for (i = 0; name[i] != '\0' && i < LAUNCH_PREFIX_SIZE - 3; ++i)
        launch_prefix[i] = name[i];
    text_copy(launch_prefix + i, ": ");

    dos_launch_stub(paragraphs);
}
