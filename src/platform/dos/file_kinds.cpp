// What only vorncfg asks of DOS: why a file was not opened, the name DOS
// opens for a long one, and writes that tell whether they reached the
// stream. In a file of their own so that SSH.COM links none of it.
#include "common/bytes.hpp"
#include "platform/platform.hpp"
#include "platform/dos/dos.hpp"

const int DOS_FILE_NOT_FOUND = 2;
const int DOS_PATH_NOT_FOUND = 3;
const int DOS_ACCESS_DENIED = 5;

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

// Nothing is held back: each text is told of as it is written.
int platform_write_checked(platform_stream stream, const char* text)
{
    return platform_write_all(stream, text);
}

platform_open_failure platform_why_not_opened(const char* name)
{
    int attributes = dos_attributes(name);
    if (attributes < 0) {
        int error = -1 - attributes;
        return error == DOS_FILE_NOT_FOUND || error == DOS_PATH_NOT_FOUND ? PLATFORM_OPEN_NOT_FOUND
                                                                          : PLATFORM_OPEN_OTHER;
    }
    if (attributes & DOS_ATTRIBUTE_DIRECTORY)
        return PLATFORM_OPEN_DIRECTORY;
    int handle = dos_open_read(name);
    if (handle < 0)
        return -1 - handle == DOS_ACCESS_DENIED ? PLATFORM_OPEN_DENIED : PLATFORM_OPEN_OTHER;
    int info = dos_device_info(handle);
    dos_close(handle);
    return info >= 0 && (info & DOS_DEVICE_IS_CHARACTER) ? PLATFORM_OPEN_DEVICE : PLATFORM_OPEN_OTHER;
}

// 1 for a byte that separates the parts of a DOS path.
static int is_separator(char byte)
{
    return byte == '\\' || byte == '/' || byte == ':';
}

// DOS keeps 8 bytes of a name and 3 of its extension and drops the rest;
// the parts "." and ".." stay as they are.
void platform_name_as_opened(const char* name, char* shown)
{
    int kept = 0;      // bytes of the current name or extension so far
    int limit = 8;     // 8 before the part's first dot, 3 after it
    int dots = 0;      // dots in the part
    int only_dots = 1; // the part so far is all dots
    for (; *name != '\0'; ++name) {
        char byte = *name;
        if (is_separator(byte)) {
            kept = dots = 0;
            limit = 8;
            only_dots = 1;
        } else if (byte == '.' && only_dots) {
            // "." and ".." name directories, not extensions
        } else if (byte == '.' && dots++ == 0) {
            kept = 0;
            limit = 3;
        } else if (byte == '.' || kept++ >= limit) {
            continue;
        } else {
            only_dots = 0;
        }
        *shown++ = byte;
    }
    *shown = '\0';
}
