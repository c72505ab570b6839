// What the files of the DOS platform layer and the DOS test tools share.
//
// The layer's C++ talks to DOS only through the primitives below
// (dos_call for INT 21h, dos_offset, dos_psp_segment, dos_peek, dos_poke,
// dos_far_write, dos_far_read) and the launch stub. In SSH.COM they are a few lines of assembly; on the
// host a simulated DOS provides them, so the same C++ is unit-tested there.
// Only assembly calls INT 21h directly: the processor test (40h, 4Ch),
// the start-up code (4Ch), the launch stub (4Ah, 4Bh, 4Dh, 40h, 4Ch) and
// the test tools' EXEC and hook.
#ifndef VORN_DOS_HPP
#define VORN_DOS_HPP

#include <cstdint>

// Offsets in the PSP (program segment prefix).
const std::uint16_t PSP_BLOCK_END = 0x02;   // word: first segment after the program's block
const std::uint16_t PSP_PARENT = 0x16;      // word: PSP segment of the parent program
const std::uint16_t PSP_ENVIRONMENT = 0x2C; // word: segment of the environment block
const std::uint16_t PSP_FCB = 0x5C;         // the first file control block
const std::uint16_t PSP_TAIL_LENGTH = 0x80; // byte: length of the command tail
const std::uint16_t PSP_TAIL = 0x81;        // the command tail, ended by a CR

// Offset in a memory control block (the paragraph before each block).
const std::uint16_t MCB_PARAGRAPHS = 0x03; // word: size of the block in paragraphs

struct dos_regs {
    std::uint16_t ax, bx, cx, dx, si, di;
    std::uint16_t es; // 0: our own segment
};

// Issues INT 21h with the registers in `r` (DS = our segment; ES = r->es,
// or our segment when it is 0) and stores what DOS returned there.
// Returns 1 when DOS reports an error (carry set; the error code is then
// in ax), else 0.
int dos_call(dos_regs* r);

// The offset in our segment of an object of the program, for DX and the
// like.
std::uint16_t dos_offset(const void* object);

// Segment of the program's own PSP (the .COM's only segment).
std::uint16_t dos_psp_segment();

// Reads a byte at segment:offset.
unsigned char dos_peek(std::uint16_t segment, std::uint16_t offset);

// Writes a byte at segment:offset.
void dos_poke(std::uint16_t segment, std::uint16_t offset, unsigned char byte);

// Copies `count` bytes to / from segment:offset (offset + count within
// the segment) from / to an object of the program.
void dos_far_write(std::uint16_t segment, std::uint16_t offset, const void* bytes, std::uint16_t count);
void dos_far_read(std::uint16_t segment, std::uint16_t offset, void* bytes, std::uint16_t count);

// Reads the little-endian word at segment:offset.
std::uint16_t dos_peek_word(std::uint16_t segment, std::uint16_t offset);

// Handle services. Each returns a handle or count, or -1 - the DOS error
// code on failure.
int dos_open_read(const char* name);
int dos_create(const char* name);
int dos_read(int handle, void* buffer, std::uint16_t count);
int dos_write(int handle, const void* buffer, std::uint16_t count);
void dos_close(int handle);

// The device information word of an open handle (IOCTL 4400h), or -1 - the
// DOS error code.
int dos_device_info(int handle);
const int DOS_DEVICE_IS_CHARACTER = 0x80; // bit 7: a character device, not a file

// Configuration files are read this many bytes a DOS call: each read costs
// far more than the bytes it brings. 1 KB, a quarter of the calls of 256,
// where the heap and the stack share the segment with several files open
// (VORNCFG.COM); a build of the layer may set more (SSH.COM, which reads
// one file at a time, reads 8 KB: an eighth of the calls again, for 6 KB
// more memory to start in).
#ifdef DOS_FILE_BLOCK
const int FILE_BLOCK_SIZE = DOS_FILE_BLOCK;
#else
const int FILE_BLOCK_SIZE = 1024;
#endif
// A file opened while another is open reads through a block of the heap
// this size: the files VORNCFG.COM promises to keep open fit its heap.
const int FILE_BESIDE_BLOCK_SIZE = 512;

// The attributes of the named file or directory (4300h), or -1 - the DOS
// error code.
int dos_attributes(const char* name);
const int DOS_ATTRIBUTE_DIRECTORY = 0x10;

// The environment block: NAME=value strings, each ended by a zero byte,
// then one more zero byte; from DOS 3.0 on, a word (the count of strings
// that follow, 1) and the program's path. Every walk stays inside the
// block's own size (its MCB).

// Segment of our environment block, or 0 when there is none.
std::uint16_t dos_environment_segment();

// The byte at `at` of our environment block; 0 past the block's end (and
// without a block), so that every walk of the strings ends inside it.
unsigned char dos_environment_byte(int at);

// Copies up to `count` bytes from `at` (0 or more) of our environment
// block to `out` in one far copy, as many as the block holds from there.
// Returns how many; 0 or less when it holds none.
int dos_environment_copy(int at, char* out, int count);

// Offset of the value of variable `name` in the environment block, or -1
// when it is not there. The value runs to the next zero byte, or to the
// end of the block.
int dos_find_variable(const char* name);

// Offset of the program path behind the strings and the count word, or -1
// when the block holds none: the strings or the path have no end inside
// the block, or the count is 0.
int dos_program_path_at();

// Copies the value of environment variable `name` into `out` (at most
// size - 1 bytes and a terminator). Returns 1 when the variable exists.
int dos_getenv(const char* name, char* out, int size);

// Command line. Splits our PSP's command tail into dos_argv[1..] and puts
// the program path (DOS 3.0 and later; else empty) into dos_argv[0].
// Returns argc.
int dos_read_command_line(int dos_version);
extern char** dos_argv;

// The heap: lays out blocks in [base, limit).
void dos_heap_init(char* base, char* limit);

// Error code for a command tail over 126 characters (not a DOS code).
const int DOS_ERROR_TOO_BIG = 0xE2;

// Text for a DOS error code from the table that the launch stub shares:
// "No such file or directory", ..., "Invalid argument" for the rest.
const char* dos_error_text(int code);

// 1 when a launch that failed with `code` should go on with the next place
// on the search path: the file or path is not there (02h, 03h), or the code
// has the catch-all text "Invalid argument".
int dos_error_means_absent(int code);

// The current drive's letter, 'A' for A: (19h).
char dos_current_drive();

// Puts the current directory of `drive` (a letter) into `out` (64 bytes),
// without drive and leading backslash: empty at the root (47h). Returns 0,
// or the DOS error code (0Fh: no such drive).
int dos_current_directory(char drive, char* out);

// Runs `path` with the command tail `tail` (at most 126 bytes, no
// terminating CR) and the environment unchanged, after giving back all
// memory but the launch stub's, and ends with the child's exit code. If
// DOS refuses to start it, writes "`name`: " and the error text on
// standard error and ends with status 1. Never returns.
[[noreturn]] void dos_exec_and_exit(const char* path, const char* tail, int length, const char* name);

// The resident part that dos_exec_and_exit fills in and runs.
const int LAUNCH_PREFIX_SIZE = 12; // "name: " and its terminator
const int LAUNCH_PATH_SIZE = 128;  // the longest DOS path and its terminator
extern "C" {
extern char launch_prefix[LAUNCH_PREFIX_SIZE];
extern char launch_path[LAUNCH_PATH_SIZE];
// In the part of the image that stays while the backend runs.
extern __attribute__((section(".resident.table"))) const char dos_error_table[];
// Shrinks our block to `paragraphs`, runs launch_path with the tail in our
// PSP at 80h and exits (see dos_exec_and_exit).
[[noreturn]] void dos_launch_stub(std::uint16_t paragraphs);
}

#endif
