// DOS services for the DOS platform layer and the DOS test tools. Every
// INT 21h call goes through dos_call.
#ifndef VORN_DOS_HPP
#define VORN_DOS_HPP

#include <cstdint>

struct dos_regs {
    std::uint16_t ax, bx, cx, dx, si, di;
};

// Issues INT 21h with the registers in `r` (DS = ES = our segment) and
// stores what DOS returned there. Returns 1 when DOS reports an error
// (carry set; the error code is then in ax), else 0.
int dos_call(dos_regs* r);

// Handle services. Each returns a handle or count, or -1 - the DOS error
// code on failure.
int dos_open_read(const char* name);
int dos_create(const char* name);
int dos_read(int handle, void* buffer, std::uint16_t count);
int dos_write(int handle, const void* buffer, std::uint16_t count);
void dos_close(int handle);

// Copies the value of environment variable `name` into `out` (at most
// size - 1 bytes and a terminator). Returns 1 when the variable exists.
int dos_getenv(const char* name, char* out, int size);

// Segment of the program's own PSP (the .COM's only segment).
std::uint16_t dos_psp_segment();

// Reads a byte at segment:offset.
unsigned char dos_peek(std::uint16_t segment, std::uint16_t offset);

// Error code for a command tail over 126 characters (not a DOS code).
const int DOS_ERROR_TOO_BIG = 0xE2;

// Text for a DOS error code from the low table that the launch stub
// shares: "No such file or directory", ..., "Invalid argument" for the rest.
const char* dos_error_text(int code);

// 1 when a launch that failed with `code` should go on with the next place
// on the search path (the file is not there, or the path is not valid).
int dos_error_means_absent(int code);

// Gives back all memory above the launch stub, runs `path` with the
// command tail `tail` (at most 126 bytes, no terminating CR) and the
// environment unchanged, and ends with the child's exit code. If DOS
// refuses to start it, writes "`name`: " and the error text on standard
// error and ends with status 1. Never returns.
[[noreturn]] void dos_exec_and_exit(const char* path, const char* tail, int tail_length, const char* name);

#endif
