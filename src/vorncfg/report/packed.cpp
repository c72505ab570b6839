#include "vorncfg/report/packed.hpp"

int read_part(text_reader& reader, char* out, int room)
{
    int n = 0;
    for (char byte; n < room - 1 && (byte = next_byte(reader)) != '\0';)
        out[n++] = byte;
    out[n] = '\0';
    return n;
}
