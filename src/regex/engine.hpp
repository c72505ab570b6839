// What the compiler and the matcher share beyond the public header. Only
// the engine and its tests include this.
#ifndef VORN_REGEX_ENGINE_HPP
#define VORN_REGEX_ENGINE_HPP

#include <cstddef>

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

// Length of a single-character item (the operand of a closure): 2 for
// OP_CHAR, 1 for OP_ANY, 17 for OP_CLASS, 0 for anything else.
inline int item_size(unsigned char op)
{
    return op == OP_CHAR ? 2 : op == OP_ANY ? 1 : op == OP_CLASS ? 1 + CLASS_SET_SIZE : 0;
}

// 1 when subject byte k matches the single-character item; never at the
// terminator.
inline int item_matches(const unsigned char* item, unsigned char k)
{
    if (k == 0)
        return 0;
    if (item[0] == OP_CHAR)
        return k == item[1];
    return item[0] == OP_ANY || class_has(item + 1, k);
}

// Runs the program from `program` at position `p` of the current subject.
// Returns the position after the match, or null when this attempt fails.
const char* re_match_from(const char* p, const unsigned char* program);

// Runs the instructions from *program that neither repeat nor touch the
// group tables (single-character items, anchors, word boundaries) from
// position p. Returns the position reached, with *program at the first
// other instruction; null when one of them fails.
const char* match_simple_run(const char* p, const unsigned char** program);

// The failure table of a search: for a program without groups,
// references or unrunnable instructions, whether a closure entered at a
// position fails depends on that position alone, so a search works out
// the failing entries once and never runs one of them.

// 1 makes every search backtrack plainly, without the record.
extern int plain_search;

// Builds the table for a search of subject_start, `length` bytes long, when
// the program allows it and memory can be had; else the search is plain.
void begin_failure_table(std::size_t length);

// Releases what begin_failure_table took.
void end_failure_table();

// 1 while the current search has a failure table.
int failure_table_active();

// The closure whose item starts at `item` (the rest of the program at
// `rest`), entered at p, guided by the table.
const char* match_closure_by_table(const char* p, const unsigned char* item, const unsigned char* rest);

#endif
