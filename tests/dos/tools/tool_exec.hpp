// What the DOS test tools share: running a program with a chosen
// environment block and a raw command tail, reading a file whole, and
// numbers on the command line.
#ifndef VORN_TOOL_EXEC_HPP
#define VORN_TOOL_EXEC_HPP

#include <cstdint>

// Shrinks the tool's block to its 64 KB segment, so that DOS has memory
// for a child. Returns 0, or -1 - the DOS error code.
int tool_shrink();

// Runs `path` with the environment block at segment `environment` (0: a
// copy of ours) and the raw command tail `tail` (the length byte, the
// bytes, then whatever follows, as given). Returns the program's exit
// code, or -1 - the DOS error code when EXEC refuses it.
int tool_exec(const char* path, std::uint16_t environment, const unsigned char* tail);

// Builds a tail of the form DOS makes from argv[from..] joined by blanks,
// ended by a CR, in `tail` (128 bytes).
void tool_join_tail(char** argv, int from, unsigned char* tail);

// Reads the named file into `buffer`; returns its length, or -1.
int tool_read_file(const char* name, unsigned char* buffer, int size);

// The decimal number at the start of `text`.
std::uint32_t tool_number(const char* text);

#endif
