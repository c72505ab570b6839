// The platform layer over the C library and POSIX.
#include "platform/platform.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static std::FILE* stream_file(platform_stream stream)
{
    return stream == PLATFORM_STDOUT ? stdout : stderr;
}

void platform_write(platform_stream stream, const char* text)
{
    std::fputs(text, stream_file(stream));
}

void platform_write_byte(platform_stream stream, unsigned char byte)
{
    std::fputc(byte, stream_file(stream));
}

void platform_flush()
{
    std::fflush(stdout);
    std::fflush(stderr);
}

struct platform_file {
    std::FILE* file;
    int ended;
};

platform_file* platform_open_text(const char* name)
{
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr)
        return nullptr;
    platform_file* handle = static_cast<platform_file*>(std::malloc(sizeof(platform_file)));
    if (handle == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    handle->file = file;
    handle->ended = 0;
    return handle;
}

int platform_read_byte(platform_file* file)
{
    if (file->ended)
        return -1;
    int byte = getc_unlocked(file->file); // one thread: no locking per byte
    if (byte == EOF || byte == 0x1A) {
        file->ended = 1;
        return -1;
    }
    return byte;
}

void platform_close(platform_file* file)
{
    std::fclose(file->file);
    std::free(file);
}

void* platform_alloc(std::size_t size)
{
    return std::malloc(size);
}

void platform_release(void* block)
{
    std::free(block);
}

// Tries `directory`/`name` (the working directory for an empty entry of
// PATH). Returns the error of the attempt.
static int try_directory(const char* directory, std::size_t length, const char* name,
                         const char* const* argv)
{
    if (length == 0) {
        directory = ".";
        length = 1;
    }
    std::size_t name_length = std::strlen(name);
    char* path = static_cast<char*>(std::malloc(length + 1 + name_length + 1));
    if (path == nullptr)
        return ENOMEM;
    std::memcpy(path, directory, length);
    path[length] = '/';
    std::memcpy(path + length + 1, name, name_length + 1);
    execv(path, const_cast<char* const*>(argv));
    int error = errno;
    std::free(path);
    return error;
}

// Searches PATH as execvp does, except that there is no search without
// PATH, the working directory is tried only where PATH names it (an empty
// entry or "."), and a file that is no executable is not handed to a
// shell. A file found without execute permission is passed over, and
// reported only when nothing later succeeds.
int platform_launch(const char* name, const char* const* argv)
{
    if (*name == '\0')
        return ENOENT;
    if (std::strchr(name, '/') != nullptr) {
        execv(name, const_cast<char* const*>(argv));
        return errno;
    }
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return ENOENT;
    int denied = 0;
    for (const char* entry = path;; ) {
        const char* end = std::strchr(entry, ':');
        std::size_t length = end != nullptr ? static_cast<std::size_t>(end - entry) : std::strlen(entry);
        int error = try_directory(entry, length, name, argv);
        if (error == EACCES)
            denied = 1;
        else if (error != ENOENT && error != ENOTDIR && error != ESTALE && error != ENODEV && error != ETIMEDOUT)
            return error;
        if (end == nullptr)
            break;
        entry = end + 1;
    }
    return denied ? EACCES : ENOENT;
}

int platform_error_too_big()
{
    return E2BIG;
}

const char* platform_error_text(int code)
{
    return std::strerror(code);
}
