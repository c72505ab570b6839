// A configuration line taken apart the way the reader takes it apart, and
// the way OpenSSH would.
#ifndef VORN_LINE_WORDS_HPP
#define VORN_LINE_WORDS_HPP

#include <cstdint>

#include "vorncfg/openssh/line.hpp"

struct line_words {
    std::uint8_t count;   // 0 (blank or comment), 1, or 2 for a keyword and a value
    const char* keyword;  // the first word (count >= 1)
    const char* value;    // the second word (count == 2)
    const char* rest;     // what follows the value, from its first word to its last ("" for none)
    std::uint8_t opens_section; // the first word is "Host"
    openssh_line openssh; // the same line as OpenSSH reads it
};

// Splits the line as read (up to its first zero byte) with the reader's own
// functions, and as OpenSSH does. The texts stay valid until the next call.
line_words take_line_apart(const char* line);

#endif
