// Stand-in for the real backend on DOS, for the demo and the DOSBox tests.
//
// By default it prints the arguments it received, one per line. With the
// environment variable VORNREC naming a file, it writes there instead:
//   PATH=the program path DOS ran it from
//   TAIL=the command tail exactly as received
//   MEM=the bytes of memory DOS gave it (the largest free block at load)
//   HELD=the bytes of the parent's block while this program runs
//   HELDENV=the bytes of the parent's environment block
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
    write_text(handle, decimal_digits(value, digits + sizeof digits - 1));
}

// The size of the memory block at `segment`, from the MCB before it.
static std::uint32_t block_bytes(std::uint16_t segment)
{
    return static_cast<std::uint32_t>(dos_peek_word(static_cast<std::uint16_t>(segment - 1), MCB_PARAGRAPHS)) * 16;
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
    int length = dos_peek(psp, PSP_TAIL_LENGTH);
    for (int i = 0; i < length && i < 127; ++i) {
        unsigned char byte = dos_peek(psp, static_cast<std::uint16_t>(PSP_TAIL + i));
        dos_write(handle, &byte, 1);
    }
    write_text(handle, "\r\nMEM=");
    std::uint16_t end = dos_peek_word(psp, PSP_BLOCK_END);
    write_number(handle, static_cast<std::uint32_t>(end - psp) * 16);
    std::uint16_t parent = dos_peek_word(psp, PSP_PARENT);
    write_text(handle, "\r\nHELD=");
    write_number(handle, block_bytes(parent));
    write_text(handle, "\r\nHELDENV=");
    write_number(handle, block_bytes(dos_peek_word(parent, PSP_ENVIRONMENT)));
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
