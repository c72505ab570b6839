// vorncfg's report, all on standard output: trace lines "FILE:LINE: ...",
// findings "FILE:LINE: warning: ..." and "FILE:LINE: note: ...". A line is
// built from pieces and written whole at report_end: configuration text in
// it shows every byte outside printable ASCII as \xNN and is shortened with
// "..." until the line fits 79 columns; a line that still does not fit goes
// on in lines of its own, indented by four spaces.
#ifndef VORN_REPORT_HPP
#define VORN_REPORT_HPP

#include "vorncfg/report/packed.hpp"

const int REPORT_WIDTH = 79;

// Starts a line for `line` of `file` ("FILE:LINE: "); a line number of 0
// leaves out the number and its colon ("FILE: ").
void report_start(const char* file, long line);

// Starts a warning ("FILE:LINE: warning: ") / a note and counts it.
void report_warning_start(const char* file, long line);
void report_note_start(const char* file, long line);

// Fixed text of the report, written as it is.
void report_text(const char* text);
void report_text(packed_text text);

// Text taken from a configuration file or the command line: escaped, and
// shortened where the line would not fit.
void report_config(const char* text);

// A space, then report_config(text).
void report_spaced(const char* text);

// report_config in single quotes.
void report_quoted(const char* text);

// A number in decimal.
void report_number(long number);

// "1 warning", "2 notes": the count and the noun, plural unless 1.
void report_count(long count, const char* noun);

// Ends the line and writes it.
void report_end();

// Ends a line that is written as the front end would write it (its echo,
// its diagnostics): escaped, never shortened nor broken.
void report_end_as_is();

// Counts `count` warnings made elsewhere (the front end's option diagnostics).
void report_add_warnings(long count);

// Warnings and notes counted since reset_report().
long report_warnings();
long report_notes();

// 1 when a line could not be written whole since reset_report().
int report_write_failed();

void reset_report();

// Texts more than one job writes: "warning: " after FILE:LINE: , " does
// not match " between a Host line and the host, and what the front end
// does where OpenSSH would go through a proxy.
extern const char REPORT_WARNING[];
extern const packed_text DOES_NOT_MATCH;
extern const packed_text CONNECTS_DIRECTLY;

// Writes `byte` at `out` as the report shows a byte that is not printable
// ASCII, "\xNN". Returns the end of the four bytes.
char* write_escaped(char* out, unsigned char byte);

// Why a file could not be opened, by platform_open_failure (0 and
// PLATFORM_OPEN_OTHER alike): ": a directory, not a file" and so on,
// each after the file's name or a word.
extern const packed_text NOT_OPENED[];

#endif
