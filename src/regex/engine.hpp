// What the compiler and the matcher share beyond the public header. Only
// the engine and its tests include this.
#ifndef VORN_REGEX_ENGINE_HPP
#define VORN_REGEX_ENGINE_HPP

#include "regex/regex.hpp"

extern const unsigned char bit_masks[8];
extern unsigned char class_bits[CLASS_SET_SIZE]; // scratch set of the class being compiled
extern const unsigned char word_char_table[128];

// Adds byte value k (its low seven bits) to class_bits.
void set_class_bit(unsigned char k);

// 1 when byte k (its low seven bits) is in the 16-byte set.
inline int class_has(const unsigned char* set, unsigned char k)
{
    return (set[(k & 0x78) >> 3] & bit_masks[k & 7]) != 0;
}

// Runs the program from `program` at position `p` of the current subject.
// Returns the position after the match, or null when this attempt fails.
const char* re_match_from(const char* p, const unsigned char* program);

#endif
