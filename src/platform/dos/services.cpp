// Small DOS services built on the INT 21h gate: handles, file attributes
// and the environment block.
#include "platform/dos/dos.hpp"

std::uint16_t dos_peek_word(std::uint16_t segment, std::uint16_t offset)
{
    return static_cast<std::uint16_t>(dos_peek(segment, offset) |
                                      dos_peek(segment, static_cast<std::uint16_t>(offset + 1)) << 8);
}

// The handle or count in ax, or -1 - the error code.
static int call_result(dos_regs* r)
{
    return dos_call(r) ? -1 - r->ax : r->ax;
}

int dos_open_read(const char* name)
{
    dos_regs r = {0x3D00, 0, 0, dos_offset(name), 0, 0, 0};
    return call_result(&r);
}

int dos_create(const char* name)
{
    dos_regs r = {0x3C00, 0, 0, dos_offset(name), 0, 0, 0};
    return call_result(&r);
}

int dos_read(int handle, void* buffer, std::uint16_t count)
{
    dos_regs r = {0x3F00, static_cast<std::uint16_t>(handle), count, dos_offset(buffer), 0, 0, 0};
    return call_result(&r);
}

int dos_write(int handle, const void* buffer, std::uint16_t count)
{
    dos_regs r = {0x4000, static_cast<std::uint16_t>(handle), count, dos_offset(buffer), 0, 0, 0};
    return call_result(&r);
}

void dos_close(int handle)
{
    dos_regs r = {0x3E00, static_cast<std::uint16_t>(handle), 0, 0, 0, 0, 0};
    dos_call(&r);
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

std::uint16_t dos_environment_segment()
{
    return dos_peek_word(dos_psp_segment(), PSP_ENVIRONMENT);
}

std::uint16_t dos_environment_limit(std::uint16_t environment)
{
    std::uint16_t paragraphs = dos_peek_word(static_cast<std::uint16_t>(environment - 1), MCB_PARAGRAPHS);
    return paragraphs >= 0x800 ? 0x8000 : static_cast<std::uint16_t>(paragraphs * 16);
}

int dos_environment_strings_end(std::uint16_t environment)
{
    int limit = dos_environment_limit(environment);
    // Without strings the block starts with the zero byte that ends them,
    // or, as some DOS versions write it, with two.
    if (limit >= 3 && dos_peek(environment, 0) == 0)
        return dos_peek(environment, 1) == 0 && dos_peek(environment, 2) != 0 ? 2 : 1;
    for (int at = 0; at + 1 < limit; ++at)
        if (dos_peek(environment, static_cast<std::uint16_t>(at)) == 0 &&
            dos_peek(environment, static_cast<std::uint16_t>(at + 1)) == 0)
            return at + 2;
    return -1;
}

unsigned char dos_environment_byte(int at)
{
    std::uint16_t environment = dos_environment_segment();
    if (environment == 0 || at < 0 || at >= dos_environment_limit(environment))
        return 0;
    return dos_peek(environment, static_cast<std::uint16_t>(at));
}

int dos_find_variable(const char* name)
{
    for (int at = 0; dos_environment_byte(at) != 0;) {
        int i = 0;
        while (name[i] != '\0' && dos_environment_byte(at + i) == static_cast<unsigned char>(name[i]))
            ++i;
        if (name[i] == '\0' && dos_environment_byte(at + i) == '=')
            return at + i + 1;
        while (dos_environment_byte(at) != 0)
            ++at;
        ++at;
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
