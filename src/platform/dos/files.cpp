// Standard streams in text mode and text files read in blocks.
#include "platform/platform.hpp"
#include "platform/dos/dos.hpp"

// Standard streams: each LF goes out as CR LF. Nothing is buffered.
int platform_write_all(platform_stream stream, const char* text)
{
    int whole = 1;
    for (;;) {
        const char* end = text;
        while (*end != '\0' && *end != '\n')
            ++end;
        std::uint16_t count = static_cast<std::uint16_t>(end - text);
        if (count != 0 && dos_write(stream, text, count) != count)
            whole = 0;
        if (*end == '\0')
            return whole;
        if (dos_write(stream, "\r\n", 2) != 2)
            whole = 0;
        text = end + 1;
    }
}

void platform_write(platform_stream stream, const char* text)
{
    platform_write_all(stream, text);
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

// The first file open at a time has a place of its own; each one opened
// while it is open takes a block of the heap, with a smaller buffer.
// `result` is 1 while the file is read, then what every read returns:
// PLATFORM_READ_END or PLATFORM_READ_ERROR.
// 16-bit fields: a block of the heap is aligned for no more.
struct platform_file {
    std::int16_t handle;
    std::int16_t result;
    unsigned char buffer[FILE_BLOCK_SIZE]; // FILE_BESIDE_BLOCK_SIZE bytes in a block of the heap
};
const unsigned BESIDE_SIZE = sizeof(platform_file) - FILE_BLOCK_SIZE + FILE_BESIDE_BLOCK_SIZE;

// Every field is set before it is read (the block by each read), so it
// lies where the start-up code clears nothing.
static platform_file the_file __attribute__((section(".uninit.the_file")));
static int file_in_use;

platform_file* platform_open_text(const char* name)
{
    int handle = dos_open_read(name);
    if (handle < 0)
        return nullptr;
    int info = dos_device_info(handle);
    platform_file* file = &the_file;
    // CON, NUL, AUX and the like are never read.
    if (info < 0 || (info & DOS_DEVICE_IS_CHARACTER) ||
        (file_in_use && (file = static_cast<platform_file*>(platform_alloc(BESIDE_SIZE))) == nullptr)) {
        dos_close(handle);
        return nullptr;
    }
    file_in_use = 1;
    file->handle = static_cast<std::int16_t>(handle);
    file->result = 1;
    return file;
}

// DOS may return fewer bytes than asked before the end: only no bytes is
// the end.
int platform_read_block(platform_file* file, const unsigned char** data)
{
    if (file->result > 0) {
        *data = file->buffer;
        int count = dos_read(file->handle, file->buffer, file == &the_file ? FILE_BLOCK_SIZE : FILE_BESIDE_BLOCK_SIZE);
        if (count > 0)
            return count;
        file->result = static_cast<std::int16_t>(count < 0 ? PLATFORM_READ_ERROR : PLATFORM_READ_END);
    }
    return file->result;
}

void platform_close(platform_file* file)
{
    dos_close(file->handle);
    if (file == &the_file)
        file_in_use = 0;
    else
        platform_release(file);
}
