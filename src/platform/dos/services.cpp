// Small DOS services built on the INT 21h gate: handles, file attributes,
// the current drive and directory, and the environment block.
#include "common/bytes.hpp"
#include "platform/dos/dos.hpp"

std::uint16_t dos_peek_word(std::uint16_t segment, std::uint16_t offset)
{
    unsigned char bytes[2];
    dos_far_read(segment, offset, bytes, 2);
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// The handle or count in ax, or -1 - the error code.
static int call_result(dos_regs* r)
{
    return dos_call(r) ? -1 - r->ax : r->ax;
}

// A handle call with AX, BX, CX and DX as given: call_result's answer.
static int handle_call(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx, const void* dx)
{
    dos_regs r = {ax, bx, cx, dos_offset(dx), 0, 0, 0};
    return call_result(&r);
}

int dos_open_read(const char* name)
{
    return handle_call(0x3D00, 0, 0, name);
}

int dos_create(const char* name)
{
    return handle_call(0x3C00, 0, 0, name);
}

int dos_read(int handle, void* buffer, std::uint16_t count)
{
    return handle_call(0x3F00, static_cast<std::uint16_t>(handle), count, buffer);
}

int dos_write(int handle, const void* buffer, std::uint16_t count)
{
    return handle_call(0x4000, static_cast<std::uint16_t>(handle), count, buffer);
}

void dos_close(int handle)
{
    handle_call(0x3E00, static_cast<std::uint16_t>(handle), 0, nullptr);
}

int dos_device_info(int handle)
{
    dos_regs r = {0x4400, static_cast<std::uint16_t>(handle), 0, 0, 0, 0, 0};
    return dos_call(&r) ? -1 - r.ax : r.dx;
}

int dos_attributes(const char* name)
{
    dos_regs r = {0x4300, 0, 0, dos_offset(name), 0, 0, 0};
    return dos_call(&r) ? -1 - r.ax : r.cx;
}

char dos_current_drive()
{
    dos_regs r = {0x1900, 0, 0, 0, 0, 0, 0}; // leaves the carry as it was: no failure to tell
    dos_call(&r);
    return static_cast<char>('A' + (r.ax & 0xFF));
}

int dos_current_directory(char drive, char* out)
{
    dos_regs r = {0x4700, 0, 0, static_cast<std::uint16_t>(drive - 'A' + 1), dos_offset(out), 0, 0};
    return dos_call(&r) ? r.ax : 0;
}

std::uint16_t dos_environment_segment()
{
    return dos_peek_word(dos_psp_segment(), PSP_ENVIRONMENT);
}

// Our environment block as a walk reads it: its segment and the bytes
// that may be read (its size from its MCB, at most 32 KB; none without a
// block).
struct environment_view {
    std::uint16_t segment;
    int limit;
};

static environment_view our_environment()
{
    std::uint16_t segment = dos_environment_segment();
    int limit = 0;
    if (segment != 0) {
        std::uint16_t paragraphs = dos_peek_word(static_cast<std::uint16_t>(segment - 1), MCB_PARAGRAPHS);
        limit = paragraphs >= 0x800 ? 0x8000 : paragraphs * 16;
    }
    return {segment, limit};
}

// The byte at `at`; 0 past the block's end.
static unsigned char byte_at(const environment_view& block, int at)
{
    return at >= 0 && at < block.limit ? dos_peek(block.segment, static_cast<std::uint16_t>(at)) : 0;
}

unsigned char dos_environment_byte(int at)
{
    return byte_at(our_environment(), at);
}

int dos_environment_copy(int at, char* out, int count)
{
    environment_view block = our_environment();
    if (count > block.limit - at)
        count = block.limit - at;
    if (count > 0)
        dos_far_read(block.segment, static_cast<std::uint16_t>(at), out, static_cast<std::uint16_t>(count));
    return count;
}

// The walk of the block's layout. Each step answers with an offset, or -1
// when the block ends first.

// Offset of the string after the one at `at` (0 or more): past its zero
// byte, looked for by memchr in a copy of one run of bytes after another.
static int next_string(int at)
{
    char run[32];
    for (int count; (count = dos_environment_copy(at, run, sizeof run)) > 0; at += count) {
        const char* zero = static_cast<const char*>(__builtin_memchr(run, 0, static_cast<std::size_t>(count)));
        if (zero != nullptr)
            return at + static_cast<int>(zero - run) + 1;
    }
    return -1;
}

// Offset of the first byte after the strings: past the zero byte that
// ends them, where the count word lies; -1 when they do not end inside
// the block, or an offset at or past its end when the zero byte is its
// last byte or missing there.
static int strings_end(const environment_view& block)
{
    // Without strings the block starts with the zero byte that ends them,
    // or, as some DOS versions write it, with two.
    if (byte_at(block, 0) == 0)
        return byte_at(block, 1) == 0 && byte_at(block, 2) != 0 ? 2 : 1;
    int at = 0;
    while (byte_at(block, at) != 0) // 0 at -1 too: the walk ends there
        at = next_string(at);
    return at < 0 ? -1 : at + 1;
}

int dos_program_path_at()
{
    environment_view block = our_environment();
    int at = strings_end(block);
    if (at < 0 || at + 2 > block.limit)
        return -1; // no count word inside the block
    if (byte_at(block, at) == 0 && byte_at(block, at + 1) == 0)
        return -1; // the count word says no path follows
    return next_string(at + 2) < 0 ? -1 : at + 2;
}

int dos_find_variable(const char* name)
{
    environment_view block = our_environment();
    for (int at = 0; byte_at(block, at) != 0; at = next_string(at)) { // 0 at -1 too
        int i = 0;
        while (name[i] != '\0' && byte_at(block, at + i) == static_cast<unsigned char>(name[i]))
            ++i;
        if (name[i] == '\0' && byte_at(block, at + i) == '=')
            return at + i + 1;
    }
    return -1;
}

int dos_getenv(const char* name, char* out, int size)
{
    int at = dos_find_variable(name);
    if (at < 0)
        return 0;
    int length = 0;
    for (unsigned char byte; length < size - 1 && (byte = dos_environment_byte(at + length)) != 0;)
        out[length++] = static_cast<char>(byte);
    out[length] = '\0';
    return 1;
}
