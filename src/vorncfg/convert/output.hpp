// What the converter writes (in its second pass: the first only counts):
// the Vorn configuration on standard output and each warning both on
// standard error ("FILE:LINE: warning: TEXT") and as a comment at its
// place in the output.
#ifndef VORN_CONVERT_OUTPUT_HPP
#define VORN_CONVERT_OUTPUT_HPP

// The longest line the output may hold (the reader keeps 255 bytes).
const int OUTPUT_LINE_MAX = 255;

// Writes a text on standard output (second pass only).
void out_text(const char* text);

// Writes "Host PATTERN" / "    KEYWORD VALUE" as a line.
void out_host(const char* pattern);
void out_setting(const char* keyword, const char* value);

// Writes `line` as a comment ("# LINE"), cut to fit one output line.
void out_commented(const char* line);

// Writes a blank or comment line as it is, cut to fit one output line.
void out_copied(const char* line);

// Writes a number in decimal.
void out_number(unsigned long number);

// A warning on the line being converted: `text`, then `quoted` (unless
// null) in single quotes, shortened with "..." where long, then `after`.
// Counted in both passes, written in the second.
void convert_warn(const char* text, const char* quoted, const char* after);
void convert_warn(const char* text);

// The usual end of a warning.
extern const char LEFT_OUT[];

// 1 when the value can be one word of a line of our format, else 0 with a
// warning.
int value_fits(const char* value);

// Keeps a line that never applies as a comment, saying why.
void comment_never_applies(const char* line);

#endif
