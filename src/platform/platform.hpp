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

// A text file open for reading; what it holds is the platform's business.
struct platform_file;

// Opens the named file for reading. Returns null when it cannot be opened,
// for whatever reason.
platform_file* platform_open_text(const char* name);

// Returns the next byte (0 to 255), or -1 at the end of the file. A Ctrl-Z
// byte (0x1A) and a read error end the file like its physical end; once
// -1 has been returned, every later call returns -1 too.
int platform_read_byte(platform_file* file);

// Closes a file opened by platform_open_text.
void platform_close(platform_file* file);

// Heap. Returns null when the heap cannot give `size` bytes.
void* platform_alloc(std::size_t size);

// Gives back a block from platform_alloc; null is ignored.
void platform_release(void* block);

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
