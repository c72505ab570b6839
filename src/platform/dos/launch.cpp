// The launch by the DOS rules. The entries after the first become one
// command tail joined by single blanks; the backend is looked for in the
// working directory, then in each directory of PATH, first as NAME.COM,
// then as NAME.EXE. The program found is run by the resident launch stub.
#include "platform/platform.hpp"

#include "common/bytes.hpp"
#include "platform/dos/dos.hpp"

// Each list of codes (ended by 0) shares the text behind it; an empty list
// starts the text for every other code. The launch stub reads this table
// too (its section is given in dos.hpp).
extern "C" const char dos_error_table[] =
    "\x02\x03\0No such file or directory\0"
    "\x05\0Permission denied\0"
    "\x08\0Not enough memory\0"
    "\x0A\xE2\0Arg list too big\0"
    "\x0B\0Exec format error\0"
    "\0Invalid argument";

const char* dos_error_text(int code)
{
    for (const char* entry = dos_error_table;;) {
        const char* codes = entry;
        while (*entry != '\0')
            ++entry;
        const char* text = entry + 1;
        if (codes == entry)
            return text;
        for (const char* c = codes; c < entry; ++c)
            if (static_cast<unsigned char>(*c) == code)
                return text;
        while (*text != '\0')
            ++text;
        entry = text + 1;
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

static char command_tail[TAIL_SIZE];
static int tail_length;

// Joins argv[1..] into command_tail. Returns 0 when it holds more than 126 characters.
static int build_command_tail(const char* const* argv)
{
    tail_length = 0;
    for (int i = 1; argv[0] != nullptr && argv[i] != nullptr; ++i) {
        if (i > 1 && tail_length < TAIL_SIZE)
            command_tail[tail_length] = ' ';
        tail_length += i > 1;
        for (const char* byte = argv[i]; *byte != '\0'; ++byte, ++tail_length)
            if (tail_length < TAIL_SIZE)
                command_tail[tail_length] = *byte;
        if (tail_length > TAIL_SIZE)
            return 0;
    }
    return 1;
}

// Starts `path` if a file of that name is there. Returns the error that
// says why not; a directory of that name counts as no file (EXEC would
// say 02h there too).
static int try_path(const char* path, const char* name)
{
    int attributes = dos_attributes(path);
    if (attributes < 0)
        return -1 - attributes;
    if (attributes & DOS_ATTRIBUTE_DIRECTORY)
        return 2;
    dos_exec_and_exit(path, command_tail, tail_length, name);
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

// Tries `name` behind the first `used` bytes of `path`: a directory with
// its backslash, or nothing for the working directory.
static int try_directory(char* path, int used, const char* name)
{
    int name_length = static_cast<int>(text_length(name));
    if (used + name_length + 5 > PATH_SIZE)
        return 3; // no such path can exist
    text_copy(path + used, name);
    if (has_extension(name))
        return try_path(path, name);
    text_copy(path + used + name_length, ".com");
    int error = try_path(path, name);
    if (!dos_error_means_absent(error))
        return error;
    text_copy(path + used + name_length, ".exe");
    return try_path(path, name);
}

// Tries `name` in each directory of PATH, read in place from the
// environment block, whatever its length.
static int try_search_path(const char* name, int error)
{
    int at = dos_find_variable("PATH");
    if (at < 0)
        return error;
    char path[PATH_SIZE];
    for (;;) {
        int end = at;
        while (dos_environment_byte(end) != 0 && dos_environment_byte(end) != ';')
            ++end;
        int used = end - at;
        if (used < PATH_SIZE) {
            for (int i = 0; i < used; ++i)
                path[i] = static_cast<char>(dos_environment_byte(at + i));
            if (used == 0 || path[used - 1] != '\\')
                path[used++] = '\\'; // an empty entry is the root of the current drive
            error = try_directory(path, used, name);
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
    if (!build_command_tail(argv))
        return DOS_ERROR_TOO_BIG;
    char path[PATH_SIZE];
    int error = try_directory(path, 0, name);
    if (!dos_error_means_absent(error) || name[0] == '\0' || name[0] == '\\' || name[1] == ':')
        return error;
    return try_search_path(name, error);
}

// Shrinks the environment block to the bytes in use: the strings, and from
// DOS 3.0 on the word and the program path behind them. It stays, as EXEC
// reads it to make the backend's copy.
static void shrink_environment()
{
    std::uint16_t environment = dos_environment_segment();
    if (environment == 0)
        return;
    int limit = dos_environment_limit(environment);
    int used = dos_environment_strings_end(environment);
    if (used < 0)
        return;
    if (used + 2 <= limit && dos_peek_word(environment, static_cast<std::uint16_t>(used)) != 0) {
        used += 2;
        while (used < limit && dos_peek(environment, static_cast<std::uint16_t>(used)) != 0)
            ++used;
        if (used < limit)
            ++used;
    }
    dos_regs r = {0x4A00, static_cast<std::uint16_t>((used + 15) / 16), 0, 0, 0, 0, environment};
    dos_call(&r);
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

    shrink_environment();
    dos_launch_stub(paragraphs);
}
