// The one boundary between the core and an operating system.
//
// The core (launcher, config, regex) calls nothing else of the outside
// world. Each platform implements every function here in its own folder:
// posix/ over the C library, dos/ over INT 21h.
#ifndef VORN_PLATFORM_HPP
#define VORN_PLATFORM_HPP

#include <cstddef>

// Standard streams. On DOS they are in text mode: each LF goes out as CR LF.
enum platform_stream { PLATFORM_STDOUT = 1, PLATFORM_STDERR = 2 };

// Writes a zero-terminated text to a standard stream.
void platform_write(platform_stream stream, const char* text);

// Writes one byte to a standard stream.
void platform_write_byte(platform_stream stream, unsigned char byte);

// Pushes out whatever both standard streams still hold.
void platform_flush();

// Writes a zero-terminated text to a standard stream and pushes it out.
// Returns 1 when the stream took all of it, 0 when it did not (a full disk,
// a closed pipe).
int platform_write_all(platform_stream stream, const char* text);

// Writes a zero-terminated text to a standard stream, which may hold it
// back as platform_write does. Returns 0 when it is known not to have
// reached the stream whole, or an earlier text held back did not; a
// platform_write_all after the last text tells of the rest.
int platform_write_checked(platform_stream stream, const char* text);

// A text file open for reading; what it holds is the platform's business.
struct platform_file;

// A program may keep this many text files open at once, on every
// platform: DOS gives each program 20 handles, of which the standard
// devices take 5, and the DOS layer reads each file open beside the first
// through a block of the heap (half a KB and a little). Opening more may work;
// it fails, as any open may, when the system or the heap has no room.
const int PLATFORM_FILES_OPEN = 8;

// Opens the named file for reading. Returns null when it cannot be opened,
// for whatever reason, and when it is not a regular file (a directory, a
// device, a FIFO): opening never blocks, and nothing but a file is read.
platform_file* platform_open_text(const char* name);

// Why a name cannot be opened as a text file.
enum platform_open_failure {
    PLATFORM_OPEN_NOT_FOUND = 1, // no such file, or no such directory on the way
    PLATFORM_OPEN_DIRECTORY,     // a directory
    PLATFORM_OPEN_DEVICE,        // a device or a FIFO, not a file
    PLATFORM_OPEN_DENIED,        // no permission to read it
    PLATFORM_OPEN_LOOP,          // symbolic links that lead in a circle
    PLATFORM_OPEN_OTHER,         // the system refused for another reason
};

// After platform_open_text(name) has returned null: asks the system again
// why the name cannot be opened.
platform_open_failure platform_why_not_opened(const char* name);

// Writes to `shown` (room for as many bytes as `name` holds, terminator
// included) the name of the file that opening `name` opens: on DOS each
// part of the path cut to 8.3 ("\USERCONFIGFILE" opens "\USERCONF").
void platform_name_as_opened(const char* name, char* shown);

// What platform_read_block returns instead of a count of bytes, and how
// the reader tells the end of a file's text (config_stream's `ended`).
enum platform_read_result {
    PLATFORM_READ_END = 0,    // the physical end, or a Ctrl-Z that is the last byte
    PLATFORM_READ_ERROR = -1, // the system reported a read error
    PLATFORM_READ_CUT = -2,   // a Ctrl-Z with more bytes after it, which are never read:
                              // the reader's, never platform_read_block's
};

// Reads the next block of the file. On success points *data at the block,
// which stays valid until the next call or the close, and returns its
// length (at least 1), which may be less than the rest of the file. The
// bytes are the file's as they stand: a Ctrl-Z byte (0x1A) among them is
// for the reader to find (it ends the text). At the physical end or on a
// read error returns PLATFORM_READ_END or PLATFORM_READ_ERROR; once it
// has, every later call returns the same.
int platform_read_block(platform_file* file, const unsigned char** data);

// Closes a file opened by platform_open_text.
void platform_close(platform_file* file);

// Heap. Returns null when the heap cannot give `size` bytes.
void* platform_alloc(std::size_t size);

// Gives back a block from platform_alloc; null is ignored.
void platform_release(void* block);

// Memory for what grows with the input, outside the program's own data:
// on DOS, conventional memory beyond the program's 64 KB segment, asked of
// DOS and given back to it. A block is reached only by copying bytes in
// and out of it.
typedef unsigned long platform_far; // a block; 0 for none

// Makes *block `size` bytes long: a new block when *block is 0, else the
// block with its bytes kept (up to the smaller size), which may move.
// Returns 1; 0 when the system has no room, and *block is as it was.
int platform_far_resize(platform_far* block, unsigned long size);

// Copies `count` bytes (less than 65,520) into / out of the block, from
// its byte `at` on (at + count no more than its size).
void platform_far_put(platform_far block, unsigned long at, const void* bytes, unsigned count);
void platform_far_get(platform_far block, unsigned long at, void* bytes, unsigned count);

// Gives a block back; 0 is ignored.
void platform_far_release(platform_far block);

// Replaces the running program with the program `name`, searched along the
// platform's executable path, passing `argv` (ended by a null pointer) and
// the environment unchanged. Returns only on failure, with the platform's
// error code.
int platform_launch(const char* name, const char* const* argv);

// The platform's error code for an argument list that is too long.
int platform_error_too_big();

// The platform's text for an error code (never null).
const char* platform_error_text(int code);

#endif
