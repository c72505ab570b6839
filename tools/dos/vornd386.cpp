// Stand-in for the real backend on DOS, for the demo and the DOSBox tests.
//
// By default it prints the arguments it received, one per line. With the
// environment variable VORNREC naming a file, it writes there instead:
//   PATH=the program path DOS ran it from
//   TAIL=the command tail exactly as received
//   MEM=the bytes of memory DOS gave it (the largest free block at load)
// VORNEXIT chooses its exit status (default 0).
#include "common/bytes.hpp"
#include "platform/dos/dos.hpp"
#include "platform/platform.hpp"

static void write_text(int handle, const char* text)
{
    dos_write(handle, text, static_cast<std::uint16_t>(text_length(text)));
}

static void write_number(int handle, std::uint32_t value)
{
    char digits[12];
    int at = sizeof digits - 1;
    digits[at] = '\0';
    do {
        digits[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    write_text(handle, digits + at);
}

static void write_record(const char* name, const char* program)
{
    int handle = dos_create(name);
    if (handle < 0)
        return;
    std::uint16_t psp = dos_psp_segment();
    write_text(handle, "PATH=");
    write_text(handle, program);
    write_text(handle, "\r\nTAIL=");
    int length = dos_peek(psp, 0x80);
    for (int i = 0; i < length && i < 127; ++i) {
        unsigned char byte = dos_peek(psp, 0x81 + i);
        dos_write(handle, &byte, 1);
    }
    write_text(handle, "\r\nMEM=");
    std::uint16_t end = static_cast<std::uint16_t>(dos_peek(psp, 2) | dos_peek(psp, 3) << 8);
    write_number(handle, static_cast<std::uint32_t>(end - psp) * 16);
    write_text(handle, "\r\n");
    dos_close(handle);
}

int main(int argc, char** argv)
{
    char value[64];
    if (dos_getenv("VORNREC", value, sizeof value)) {
        write_record(value, argv[0]);
    } else {
        for (int i = 1; i < argc; ++i) {
            platform_write(PLATFORM_STDOUT, argv[i]);
            platform_write(PLATFORM_STDOUT, "\n");
        }
    }
    int status = 0;
    if (dos_getenv("VORNEXIT", value, sizeof value))
        for (const char* digit = value; *digit >= '0' && *digit <= '9'; ++digit)
            status = status * 10 + (*digit - '0');
    return status;
}
