// An OpenSSH configuration line taken apart as OpenSSH's client takes it
// apart: the keyword ends at white space or '=', one '=' may stand between
// keyword and arguments, arguments may be quoted ("..." or '...') or hold
// backslash escapes, and a word beginning with '#' ends the line.
#ifndef VORN_CONVERT_WORDS_HPP
#define VORN_CONVERT_WORDS_HPP

const int OPENSSH_MAX_ARGUMENTS = 48;

struct openssh_line {
    const char* keyword;                         // null for a blank or comment line
    int count;                                   // arguments after the keyword
    const char* arguments[OPENSSH_MAX_ARGUMENTS];
    int broken;                                  // a quote ran to the end, or too many arguments
};

// Room for the split of a line of `n` bytes.
inline int words_buffer_size(int n)
{
    return static_cast<int>(sizeof(openssh_line)) + n + 2;
}

// Where split_openssh_line puts its result: words_buffer_size(n) bytes for
// lines of at most n bytes, aligned for pointers.
void use_words_buffer(char* buffer);

// Splits `line`. The result stays valid until the next call.
const openssh_line& split_openssh_line(const char* line);

// 1 when the text holds white space or is empty: it cannot be one value
// of a Vorn configuration line.
int not_one_word(const char* text);

// 1 for a pattern without '*' or '?'.
int is_literal(const char* pattern);

#endif
