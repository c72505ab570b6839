// The platform layer over the C library and POSIX.
#include "platform/platform.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/mman.h>
#include <unistd.h>

// 1 once standard output has been written or flushed here: from then on
// its buffer is the one it has.
static int stdout_used;

static std::FILE* stream_file(platform_stream stream)
{
    if (stream == PLATFORM_STDERR)
        return stderr;
    stdout_used = 1;
    return stdout;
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
    std::fflush(stream_file(PLATFORM_STDOUT));
    std::fflush(stderr);
}

int platform_write_all(platform_stream stream, const char* text)
{
    std::FILE* file = stream_file(stream);
    return std::fputs(text, file) >= 0 && std::fflush(file) == 0;
}

int platform_write_checked(platform_stream stream, const char* text)
{
    // Checked texts are a large output (vorncfg --convert): standard
    // output, when they are the first written to it, goes out 64 KB at a
    // time rather than 4 KB, in a sixteenth of the system calls.
    static char stdout_buffer[65536];
    if (stream == PLATFORM_STDOUT && !stdout_used)
        std::setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);
    std::FILE* file = stream_file(stream);
    return std::fputs(text, file) >= 0 && !std::ferror(file);
}

// Files are read in large blocks straight into a buffer of the handle.
const std::size_t FILE_BLOCK_SIZE = 65536;

struct platform_file {
    int descriptor;
    int ended;        // 1 while the file is read, then PLATFORM_READ_END or _ERROR
    unsigned char* block;
};

platform_file* platform_open_text(const char* name)
{
    // O_NONBLOCK: opening a FIFO without a writer would wait for one.
    int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status;
    platform_file* handle = nullptr;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        handle = static_cast<platform_file*>(std::malloc(sizeof(platform_file) + FILE_BLOCK_SIZE));
    if (handle == nullptr) {
        close(descriptor);
        return nullptr;
    }
    handle->descriptor = descriptor;
    handle->ended = 1;
    handle->block = reinterpret_cast<unsigned char*>(handle + 1);
    return handle;
}

// The failure an error of stat(2) or open(2) means.
static platform_open_failure failure_of(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return PLATFORM_OPEN_NOT_FOUND;
    case EACCES:
    case EPERM:
        return PLATFORM_OPEN_DENIED;
    case ELOOP:
        return PLATFORM_OPEN_LOOP;
    default:
        return PLATFORM_OPEN_OTHER;
    }
}

platform_open_failure platform_why_not_opened(const char* name)
{
    struct stat status;
    if (stat(name, &status) != 0)
        return failure_of(errno);
    if (S_ISDIR(status.st_mode))
        return PLATFORM_OPEN_DIRECTORY;
    if (!S_ISREG(status.st_mode))
        return PLATFORM_OPEN_DEVICE;
    int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return failure_of(errno);
    close(descriptor); // it opens now: it changed since, or the heap was short
    return PLATFORM_OPEN_OTHER;
}

void platform_name_as_opened(const char* name, char* shown)
{
    std::strcpy(shown, name);
}

// read(2) without the interruptions a signal may cause.
static ssize_t read_some(int descriptor, void* buffer, std::size_t size)
{
    ssize_t count;
    do
        count = read(descriptor, buffer, size);
    while (count < 0 && errno == EINTR);
    return count;
}

int platform_read_block(platform_file* file, const unsigned char** data)
{
    if (file->ended <= 0)
        return file->ended;
    ssize_t count = read_some(file->descriptor, file->block, FILE_BLOCK_SIZE);
    if (count <= 0) {
        file->ended = count == 0 ? PLATFORM_READ_END : PLATFORM_READ_ERROR;
        return file->ended;
    }
    *data = file->block;
    return static_cast<int>(count);
}

void platform_close(platform_file* file)
{
    close(file->descriptor);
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

// A far block is a mapping of its own, a head before it. Room for
// FAR_RESERVED bytes is set aside at once (pages never touched cost
// nothing) and the block grows into it in place, past its first
// FAR_SMALL bytes in pages of 2 MB where the system gives them: a block
// of many MB costs a few page faults rather than thousands, a small one
// no more than before. A block that outgrows its room is copied to one
// twice as large; where the system gives less, to one as large as asked.
static const unsigned long FAR_RESERVED = 1ul << 30;
static const unsigned long FAR_SMALL = 2ul << 20;
struct far_head {
    unsigned long room; // bytes of the mapping, the head included
    unsigned long size; // bytes of the block
};

// A new mapping of `room` bytes, or null.
static far_head* map_far_room(unsigned long room)
{
    void* mapped = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    if (room > FAR_SMALL)
        madvise(static_cast<char*>(mapped) + FAR_SMALL, room - FAR_SMALL, MADV_HUGEPAGE);
    far_head* head = static_cast<far_head*>(mapped);
    head->room = room;
    return head;
}

int platform_far_resize(platform_far* block, unsigned long size)
{
    far_head* head = *block != 0 ? reinterpret_cast<far_head*>(*block) - 1 : nullptr;
    unsigned long need = size + sizeof(far_head);
    if (head != nullptr && need <= head->room) {
        head->size = size;
        return 1;
    }
    unsigned long room = head == nullptr ? FAR_RESERVED : 2 * head->room;
    far_head* moved = map_far_room(room > need ? room : need);
    if (moved == nullptr)
        moved = map_far_room(need);
    if (moved == nullptr)
        return 0;
    if (head != nullptr) {
        std::memcpy(moved + 1, head + 1, head->size < size ? head->size : size);
        munmap(head, head->room);
    }
    moved->size = size;
    *block = reinterpret_cast<platform_far>(moved + 1);
    return 1;
}

void platform_far_put(platform_far block, unsigned long at, const void* bytes, unsigned count)
{
    std::memcpy(reinterpret_cast<char*>(block) + at, bytes, count);
}

void platform_far_get(platform_far block, unsigned long at, void* bytes, unsigned count)
{
    std::memcpy(bytes, reinterpret_cast<const char*>(block) + at, count);
}

void platform_far_release(platform_far block)
{
    if (block != 0) {
        far_head* head = reinterpret_cast<far_head*>(block) - 1;
        munmap(head, head->room);
    }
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

// 1 for the errors after which the PATH search tries the next entry: the
// file is not there, or the entry cannot form a path to it.
static int search_goes_on(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ESTALE:
    case ENODEV:
    case ETIMEDOUT:
        return 1;
    default:
        return 0;
    }
}

// Searches PATH as execvp does (an entry too long to form a path is passed
// over like one that does not hold the file), except that there is no search without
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
        else if (!search_goes_on(error))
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
