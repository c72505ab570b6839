// An OpenSSH configuration line taken apart as OpenSSH's client takes it
// apart (checked against ssh -G): the keyword ends at a blank, a CR or '=',
// one '=' may stand between keyword and arguments, and the arguments are
// separated by spaces and tabs alone. An argument may be quoted ("..." or
// '...'); a backslash before a quote, a backslash or (outside quotes) a
// space stands for that byte, and is kept before any other byte. A word
// beginning with '#' ends the line. Blanks, CRs, LFs and form feeds at the
// end of the line are not part of it; a CR elsewhere is an argument's byte.
#ifndef VORN_OPENSSH_LINE_HPP
#define VORN_OPENSSH_LINE_HPP

#include <cstddef>

struct openssh_line {
    const char* keyword;   // null for a blank or comment line
    const char* arguments; // the first argument; each further one follows the zero byte ending the one before
    int count;             // how many arguments
    int open_quote;        // a quote ran to the end of the line: OpenSSH refuses the file
};

// Room for the words of a line of `n` bytes.
constexpr std::size_t openssh_words_size(std::size_t n)
{
    return n + 2;
}

// Splits `line` (up to its first zero byte), writing the keyword and the
// arguments to `words` (openssh_words_size bytes of the line's length).
openssh_line split_openssh_line(const char* line, char* words);

// The same for a line whose length is known: `length` bytes, none of them
// zero.
openssh_line split_openssh_text(const char* line, std::size_t length, char* words);

// The argument after `argument` of a split line (or of any list of texts
// held one after another).
const char* next_argument(const char* argument);

// The bytes `count` arguments held one after another take, each one's
// zero byte included.
std::size_t arguments_size(const char* arguments, int count);

// The arguments of a split line made one text in place, one space between
// each two (a ProxyCommand's command). The line's words are spent.
const char* join_arguments(const openssh_line& line);

#endif
