// Byte-string helpers for zero-terminated texts. No locale, no character
// set: only the letters A-Z and a-z fold, and white space is exactly the
// six bytes 0x09-0x0D and 0x20.
#ifndef VORN_BYTES_HPP
#define VORN_BYTES_HPP

#include <cstddef>
#include <cstdint>

// Number of bytes before the terminating zero.
std::size_t text_length(const char* text);

// Copies `source` with its terminator to `target`; returns `target`.
char* text_copy(char* target, const char* source);

// First / last occurrence of `byte` in `text`, or null when it has none.
// The terminator itself is never found.
char* text_find_first(char* text, char byte);
const char* text_find_first(const char* text, char byte);
char* text_find_last(char* text, char byte);

// 1 when the two texts hold the same bytes, else 0.
bool text_equal(const char* a, const char* b);

// 1 when the two texts are equal with A-Z and a-z taken as the same
// letters and every other byte compared exactly, else 0.
bool text_equal_folded(const char* a, const char* b);

// The byte with a-z made A-Z, or A-Z made a-z; every other byte as it is.
inline char letter_upper(char byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}
inline char letter_lower(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// Writes the decimal digits of `number` before `end`, which gets the
// terminating zero, and returns the first digit. The digits need room
// before `end`: 10 bytes for any 32-bit number, 20 for any 64-bit one.
char* decimal_digits(unsigned long number, char* end);

// A new heap copy of `text`, or null when the heap is exhausted.
char* text_duplicate(const char* text);

// The first `byte` in [start, end), or null when it has none. The
// platform's memchr does the scan (a string instruction on DOS).
inline const unsigned char* bytes_find(const unsigned char* start, const unsigned char* end, unsigned char byte)
{
    if (start == end) // memchr may not be handed a null pointer, even for no bytes
        return nullptr;
    return static_cast<const unsigned char*>(__builtin_memchr(start, byte, static_cast<std::size_t>(end - start)));
}

// Copies `count` bytes from `source` to `target` (they do not overlap).
inline void bytes_copy(void* target, const void* source, std::size_t count)
{
    __builtin_memcpy(target, source, count);
}

// The four bytes at `p` as one word, as the machine loads them.
inline std::uint32_t word_at(const void* p)
{
    std::uint32_t word;
    __builtin_memcpy(&word, p, sizeof word);
    return word;
}

// 1 for tab, line feed, vertical tab, form feed, carriage return and space.
inline bool is_white_space(unsigned char byte)
{
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0D);
}

#endif
