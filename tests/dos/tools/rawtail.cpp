// RAWTAIL FILE PROGRAM: runs PROGRAM with the command tail read byte for
// byte from FILE (the length byte first, then the tail as given, a CR
// wherever FILE puts one) and ends with PROGRAM's exit code, or 100 + the
// DOS error code when EXEC refuses it.
#include "tool_exec.hpp"

int main(int argc, char** argv)
{
    if (argc < 3 || tool_shrink() < 0)
        return 99;
    unsigned char tail[128] = {0};
    if (tool_read_file(argv[1], tail, sizeof tail) < 1)
        return 98;
    int status = tool_exec(argv[2], 0, tail);
    return status < 0 ? 100 - 1 - status : status;
}
