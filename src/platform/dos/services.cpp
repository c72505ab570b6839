// The INT 21h gate and the small DOS services built on it.
#include "platform/dos/dos.hpp"

int dos_call(dos_regs* r)
{
    std::uint16_t ax = r->ax, bx = r->bx, cx = r->cx, dx = r->dx, si = r->si, di = r->di;
    bool carry;
    asm volatile("stc\n\tint $0x21"
                 : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx), "+S"(si), "+D"(di), "=@ccc"(carry)
                 :
                 : "memory");
    r->ax = ax;
    r->bx = bx;
    r->cx = cx;
    r->dx = dx;
    r->si = si;
    r->di = di;
    return carry;
}

static std::uint16_t near_offset(const void* pointer)
{
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// The handle or count in ax, or -1 - the error code.
static int call_result(dos_regs* r)
{
    return dos_call(r) ? -1 - r->ax : r->ax;
}

int dos_open_read(const char* name)
{
    dos_regs r = {0x3D00, 0, 0, near_offset(name), 0, 0};
    return call_result(&r);
}

int dos_create(const char* name)
{
    dos_regs r = {0x3C00, 0, 0, near_offset(name), 0, 0};
    return call_result(&r);
}

int dos_read(int handle, void* buffer, std::uint16_t count)
{
    dos_regs r = {0x3F00, static_cast<std::uint16_t>(handle), count, near_offset(buffer), 0, 0};
    return call_result(&r);
}

int dos_write(int handle, const void* buffer, std::uint16_t count)
{
    dos_regs r = {0x4000, static_cast<std::uint16_t>(handle), count, near_offset(buffer), 0, 0};
    return call_result(&r);
}

void dos_close(int handle)
{
    dos_regs r = {0x3E00, static_cast<std::uint16_t>(handle), 0, 0, 0, 0};
    dos_call(&r);
}

std::uint16_t dos_psp_segment()
{
    std::uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

unsigned char dos_peek(std::uint16_t segment, std::uint16_t offset)
{
    unsigned char byte;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%k2), %0"
                 : "=q"(byte)
                 : "r"(segment), "r"(static_cast<std::uint32_t>(offset)));
    return byte;
}

int dos_getenv(const char* name, char* out, int size)
{
    std::uint16_t psp = dos_psp_segment();
    std::uint16_t environment =
        static_cast<std::uint16_t>(dos_peek(psp, 0x2C) | dos_peek(psp, 0x2D) << 8);
    std::uint16_t at = 0;
    while (dos_peek(environment, at) != 0 && at < 0x7FF0) {
        int i = 0;
        while (name[i] != '\0' && dos_peek(environment, at + i) == static_cast<unsigned char>(name[i]))
            ++i;
        if (name[i] == '\0' && dos_peek(environment, at + i) == '=') {
            at += i + 1;
            int length = 0;
            for (unsigned char byte; length < size - 1 && (byte = dos_peek(environment, at + length)) != 0;)
                out[length++] = static_cast<char>(byte);
            out[length] = '\0';
            return 1;
        }
        while (dos_peek(environment, at) != 0)
            ++at;
        ++at;
    }
    return 0;
}

extern "C" const char dos_error_table[];

const char* dos_error_text(int code)
{
    const char* entry = dos_error_table;
    for (;;) {
        const char* text = entry + 1;
        if (*entry == 0 || static_cast<unsigned char>(*entry) == code)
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
