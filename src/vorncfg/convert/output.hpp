// What the converter writes: the Vorn configuration on standard output and
// each warning both on standard error ("FILE:LINE: warning: TEXT") and as a
// comment at its place in the output.
#ifndef VORN_CONVERT_OUTPUT_HPP
#define VORN_CONVERT_OUTPUT_HPP

#include <cstdint>

#include "vorncfg/report/packed.hpp"

// The longest line the output may hold (the reader keeps 255 bytes).
const int OUTPUT_LINE_MAX = 255;

// The file is read once: what goes to standard output is gathered in a
// buffer of OUTPUT_BUFFER_SIZE bytes (the terminator included), given by
// use_output_buffer with as many bytes more that are free once the reading
// is over, and kept in far memory, the spool, until the whole
// file is read: the summary at the top is known only then. Warnings go
// to standard error at once.
const int OUTPUT_BUFFER_SIZE = 256;
void use_output_buffer(char* bytes, char* room_at_the_end);

// Records of the spool, each its length and kind in two bytes, then its
// bytes.
enum spool_kind { SPOOL_OUTPUT = 0, SPOOL_HOSTNAME = 0x8000 };

// Appends a record of `count` bytes (at most 0x7FFF). Returns its place,
// never 0; 0 when there is no memory for it, which is taken down: the
// reading stops at the end of the line (spool_full).
unsigned long spool_append(spool_kind kind, const void* bytes, unsigned count);

// The longest record: a HostName entry.
const int SPOOL_RECORD_MAX = 8 + 2 * OUTPUT_LINE_MAX;

// Copies the record at `place` to `bytes`. Returns its head: its length
// and kind.
unsigned spool_read(unsigned long place, void* bytes);

// 1 once the spool had no memory for a record (2 once that is warned
// about), until release_spool.
extern std::uint8_t spool_full;

// Ends the gathering: what follows goes to standard output. After a full
// spool, the whole lines still in the buffer are kept for
// write_spooled_output.
void end_spooling();

// Writes the output kept in the spool on standard output, and after a
// full spool, the whole lines the buffer kept and the warning.
void write_spooled_output();

// Gives the spool back; from here on output is gathered again.
void release_spool();

// Pushes out what the buffer and the standard streams still hold. Returns
// 0 when every write so far reached its stream whole, else
// PLATFORM_STDOUT, PLATFORM_STDERR or both as bits, and starts counting
// again.
int flush_output();

// Writes a text on standard output.
void out_text(const char* text);
// Writes a fixed text to standard error at once.
void error_text(packed_text text);
void out_text(packed_text text);

// Writes a text and a line feed on standard output.
void out_line(const char* text);
// Writes "Host PATTERN" / "    KEYWORD VALUE" as a line.
void out_host(const char* pattern);
void out_setting(const char* keyword, const char* value);

// Writes `line` as a comment ("# LINE"), cut to fit one output line.
void out_commented(const char* line);

// Writes a blank or comment line as it is, cut to fit one output line.
void out_copied(const char* line);

// Writes a file name as a comment line, each byte outside printable ASCII
// as \xNN: no byte of it can start a line.
void out_commented_name(const char* name);
// Writes a number in decimal.
void out_number(unsigned long number);

// A warning on the line being converted: `text`, then `quoted` (unless
// null) in single quotes, shortened with "..." where long, then `after`.
// Counted in conversion.warnings.
void convert_warn(packed_text text, const char* quoted, packed_text after);
void convert_warn(packed_text text);

// convert_warn() with a file name in place of `quoted`: never shortened, escaped
// as out_commented_name escapes it.
void convert_warn_name(packed_text text, const char* name, packed_text after);

// The usual end of a warning; the warning when the spool is full.
extern const packed_text LEFT_OUT;
extern const packed_text NO_MEMORY;
extern const packed_text REST_LEFT_OUT;

// What a value too long or not one word is told with.
extern const packed_text NOT_ONE_WORD;
// 1 when the value can be one word of a line of our format, else 0 with a
// warning.
bool value_fits(const char* value);

// Keeps a line that never applies as a comment, saying why.
void comment_never_applies(const char* line);

#endif
