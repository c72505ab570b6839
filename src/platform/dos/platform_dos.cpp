// The platform layer on DOS: text-mode standard streams, buffered text
// files, a small heap inside the program's segment, and the launch along
// PATH by the DOS rules.
#include "platform/platform.hpp"

#include "common/bytes.hpp"
#include "platform/dos/dos.hpp"

// Standard streams: each LF goes out as CR LF. Nothing is buffered.
void platform_write(platform_stream stream, const char* text)
{
    for (;;) {
        const char* end = text;
        while (*end != '\0' && *end != '\n')
            ++end;
        if (end != text)
            dos_write(stream, text, static_cast<std::uint16_t>(end - text));
        if (*end == '\0')
            return;
        dos_write(stream, "\r\n", 2);
        text = end + 1;
    }
}

void platform_write_byte(platform_stream stream, unsigned char byte)
{
    if (byte == '\n')
        dos_write(stream, "\r\n", 2);
    else
        dos_write(stream, &byte, 1);
}

void platform_flush()
{
}

// One text file at a time is all the front end ever has open.
struct platform_file {
    int handle;
    int ended;
    std::uint16_t next, filled;
    unsigned char buffer[256];
};

static platform_file the_file;
static int file_in_use;

platform_file* platform_open_text(const char* name)
{
    if (file_in_use)
        return nullptr;
    int handle = dos_open_read(name);
    if (handle < 0)
        return nullptr;
    file_in_use = 1;
    the_file.handle = handle;
    the_file.ended = 0;
    the_file.next = the_file.filled = 0;
    return &the_file;
}

int platform_read_byte(platform_file* file)
{
    if (file->ended)
        return -1;
    if (file->next == file->filled) {
        int count = dos_read(file->handle, file->buffer, sizeof file->buffer);
        if (count <= 0) {
            file->ended = 1;
            return -1;
        }
        file->next = 0;
        file->filled = static_cast<std::uint16_t>(count);
    }
    unsigned char byte = file->buffer[file->next++];
    if (byte == 0x1A) {
        file->ended = 1;
        return -1;
    }
    return byte;
}

void platform_close(platform_file* file)
{
    dos_close(file->handle);
    file_in_use = 0;
}

// The heap: blocks between the end of .bss and the stack, each behind a
// 2-byte header holding its size (header included, even) with bit 0 set
// while it is in use. Freed blocks merge with free blocks behind them, and
// a free block at the end gives its room back.
extern "C" char __heap_start[];
const std::uint32_t STACK_RESERVE = 20 * 1024; // deepest matcher recursion and the rest

static std::uint16_t* heap_base;
static std::uint16_t* heap_top;   // end of the blocks laid out so far
static std::uint16_t* heap_limit; // the stack's reserve begins here

void dos_heap_init(std::uint32_t stack_pointer)
{
    std::uint32_t base = (reinterpret_cast<std::uint32_t>(__heap_start) + 1) & ~1u;
    std::uint32_t limit = stack_pointer > base + STACK_RESERVE ? (stack_pointer - STACK_RESERVE) & ~1u : base;
    heap_base = heap_top = reinterpret_cast<std::uint16_t*>(base);
    heap_limit = reinterpret_cast<std::uint16_t*>(limit);
}

static std::uint16_t* next_block(std::uint16_t* block)
{
    return block + (*block & ~1u) / 2;
}

void* platform_alloc(std::size_t size)
{
    if (size > 0xFF00)
        return nullptr;
    std::uint16_t need = static_cast<std::uint16_t>((size + 2 + 1) & ~1u);
    if (need < 4)
        need = 4;
    for (std::uint16_t* block = heap_base; block < heap_top; block = next_block(block)) {
        if (*block & 1)
            continue;
        for (std::uint16_t* after = next_block(block); after < heap_top && !(*after & 1); after = next_block(block))
            *block = static_cast<std::uint16_t>(*block + *after);
        if (*block < need)
            continue;
        if (*block - need >= 4) {
            block[need / 2] = static_cast<std::uint16_t>(*block - need);
            *block = need;
        }
        *block |= 1;
        return block + 1;
    }
    if (static_cast<std::uint32_t>(heap_limit - heap_top) < need / 2u)
        return nullptr;
    std::uint16_t* block = heap_top;
    *block = static_cast<std::uint16_t>(need | 1);
    heap_top = block + need / 2;
    return block + 1;
}

void platform_release(void* pointer)
{
    if (pointer == nullptr)
        return;
    std::uint16_t* block = static_cast<std::uint16_t*>(pointer) - 1;
    *block &= static_cast<std::uint16_t>(~1u);
    if (next_block(block) == heap_top)
        heap_top = block;
}

// The launch. The entries after the first become one command tail joined by
// single blanks; the backend is looked for in the working directory, then
// along PATH, first as NAME.COM, then as NAME.EXE.
static const int TAIL_SIZE = 126;
static const int PATH_SIZE = 128;

static char command_tail[TAIL_SIZE];
static int tail_length;
static char search_path[256];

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

// Starts `path` if the file is there. Returns the error that says why not.
static int try_path(const char* path, const char* name)
{
    int handle = dos_open_read(path);
    if (handle < 0)
        return -1 - handle;
    dos_close(handle);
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

// Tries `name` in the directory given by the first `length` bytes of
// `directory` (none: the working directory).
static int try_directory(const char* directory, int length, const char* name)
{
    char path[PATH_SIZE];
    int used = 0;
    for (; used < length; ++used)
        path[used] = directory[used];
    if (length > 0 && directory[length - 1] != '\\')
        path[used++] = '\\';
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

int platform_launch(const char* name, const char* const* argv)
{
    if (!build_command_tail(argv))
        return DOS_ERROR_TOO_BIG;
    int error = try_directory("", 0, name);
    if (!dos_error_means_absent(error) || name[0] == '\0' || name[0] == '\\' || name[1] == ':')
        return error;
    if (!dos_getenv("PATH", search_path, sizeof search_path))
        return error;
    for (const char* entry = search_path;;) {
        const char* end = entry;
        while (*end != '\0' && *end != ';')
            ++end;
        error = try_directory(entry, static_cast<int>(end - entry), name);
        if (!dos_error_means_absent(error) || *end == '\0')
            return error;
        entry = end + 1;
    }
}

int platform_error_too_big()
{
    return DOS_ERROR_TOO_BIG;
}

const char* platform_error_text(int code)
{
    return dos_error_text(code);
}

// What the compiler may call for copies and fills even in freestanding code.
extern "C" {
void* memcpy(void* target, const void* source, std::size_t count)
{
    void* t = target;
    asm volatile("rep movsb" : "+D"(t), "+S"(source), "+c"(count) : : "memory");
    return target;
}

void* memmove(void* target, const void* source, std::size_t count)
{
    if (target <= source)
        return memcpy(target, source, count);
    char* t = static_cast<char*>(target) + count - 1;
    const char* s = static_cast<const char*>(source) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(t), "+S"(s), "+c"(count) : : "memory");
    return target;
}

void* memset(void* target, int byte, std::size_t count)
{
    void* t = target;
    asm volatile("rep stosb" : "+D"(t), "+c"(count) : "a"(byte) : "memory");
    return target;
}

int memcmp(const void* a, const void* b, std::size_t count)
{
    const unsigned char* x = static_cast<const unsigned char*>(a);
    const unsigned char* y = static_cast<const unsigned char*>(b);
    for (; count > 0; --count, ++x, ++y)
        if (*x != *y)
            return *x - *y;
    return 0;
}
}
