// The configuration file reader: lines, tokens, comments and Host sections.
#ifndef VORN_READER_HPP
#define VORN_READER_HPP

#include "platform/platform.hpp"

const int CONFIG_LINE_SIZE = 256; // 255 bytes of text and the terminator

// Reads the named file and hands every setting of a section whose Host
// pattern matches `host` to apply_setting. A file that cannot be opened is
// skipped without a word. `host` is fixed for the whole file.
void read_config_file(const char* name, const char* host);

// Reads the next line into `buffer` (always terminated), dropping every CR
// and cutting the text to size - 1 bytes; the rest of a longer line is read
// and thrown away. Returns the buffer when a line feed ended the line, null
// at the end of the file, where the buffer holds the unterminated last line.
char* read_config_line(platform_file* stream, char* buffer, int size);

// 1 when the line is empty, all white space, or its first byte that is not
// white space is '#'.
int is_blank_or_comment(const char* line);

// For a line of two or more tokens: ends the first two tokens in place,
// points `keyword` and `value` at them and returns 1. Returns 0 for any other
// line.
int split_keyword_value(char* line, char** keyword, char** value);

#endif
