// ENVRUN FILE PROGRAM [ARGS]: runs PROGRAM with the environment block
// read byte for byte from FILE (strings, the zero byte after them, the
// word and the program path: whatever FILE holds) and ends with PROGRAM's
// exit code, or 100 + the DOS error code when EXEC refuses it.
#include "tool_exec.hpp"

#include "platform/dos/dos.hpp"

static unsigned char block[4096];

int main(int argc, char** argv)
{
    if (argc < 3 || tool_shrink() < 0)
        return 99;
    int length = tool_read_file(argv[1], block, sizeof block);
    if (length < 0)
        return 98;
    dos_regs r = {0x4800, static_cast<std::uint16_t>((length + 15) / 16), 0, 0, 0, 0, 0}; // 48h: allocate
    if (dos_call(&r))
        return 97;
    std::uint16_t environment = r.ax;
    for (int i = 0; i < length; ++i)
        dos_poke(environment, static_cast<std::uint16_t>(i), block[i]);
    unsigned char tail[128];
    tool_join_tail(argv, 3, tail);
    int status = tool_exec(argv[2], environment, tail);
    return status < 0 ? 100 - 1 - status : status;
}
