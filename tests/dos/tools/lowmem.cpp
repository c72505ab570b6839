// LOWMEM N PROGRAM [ARGS]: runs PROGRAM with about N paragraphs of free
// memory left for it: everything else is taken by a block held while it
// runs. Ends with PROGRAM's exit code, or 100 + the DOS error code when
// EXEC refuses it.
#include "tool_exec.hpp"

#include "platform/dos/dos.hpp"

int main(int argc, char** argv)
{
    if (argc < 3 || tool_shrink() < 0)
        return 99;
    std::uint16_t wanted = static_cast<std::uint16_t>(tool_number(argv[1]));
    dos_regs r = {0x4800, 0xFFFF, 0, 0, 0, 0, 0}; // 48h: fails, BX = the largest free block
    dos_call(&r);
    // DOS puts the child's copy of our environment and its MCB in front
    // of the child's block.
    std::uint16_t environment = dos_environment_segment();
    std::uint16_t copy = static_cast<std::uint16_t>(dos_peek_word(static_cast<std::uint16_t>(environment - 1),
                                                                  MCB_PARAGRAPHS) + 1);
    std::uint16_t largest = r.bx;
    if (largest < wanted + copy + 2)
        return 96;
    r = {0x4800, static_cast<std::uint16_t>(largest - wanted - copy - 2), 0, 0, 0, 0, 0};
    if (dos_call(&r))
        return 97;
    std::uint16_t filler = r.ax;
    unsigned char tail[128];
    tool_join_tail(argv, 3, tail);
    int status = tool_exec(argv[2], 0, tail);
    r = {0x4900, 0, 0, 0, 0, 0, filler}; // 49h: free the block at ES
    dos_call(&r);
    return status < 0 ? 100 - 1 - status : status;
}
