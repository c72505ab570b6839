// What the compiler and the matcher share beyond the public header. Only
// the engine and its tests include this.
#ifndef VORN_REGEX_ENGINE_HPP
#define VORN_REGEX_ENGINE_HPP

#include <cstddef>

#include "regex/regex.hpp"

extern const unsigned char bit_masks[8];
extern unsigned char class_bits[CLASS_SET_SIZE]; // scratch set of the class being compiled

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

// Length of the instruction at `op`, operands included; a closure block
// counts its item and its OP_END (2 bytes when the item cannot run).
inline int instruction_size(const unsigned char* op)
{
    switch (*op) {
    case OP_CHAR:
    case OP_GROUP_OPEN:
    case OP_GROUP_CLOSE:
    case OP_REFERENCE:
        return 2;
    case OP_CLASS:
        return 1 + CLASS_SET_SIZE;
    case OP_CLOSURE:
        return 2 + item_size(op[1]);
    default:
        return 1;
    }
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
// position p (simple_run.cpp). Returns the position reached, with *program
// at the first other instruction; null when one of them fails.
const char* match_simple_run(const char* p, const unsigned char** program);

// The failure table of a search (failure_table.cpp, planned by
// table_plan.cpp): for a program without groups, references or unrunnable
// instructions, whether a closure entered at a position succeeds depends
// on that position alone, so a search works out the succeeding entries
// once and never runs a failing one.

// 1 makes every search backtrack plainly, scratch or not (tests and the
// plain benchmark set it).
extern int plain_search;

// Starts a search of subject_start that may build its table in `scratch`
// (null: none) on the first closure it enters.
void begin_failure_table(void* scratch, std::size_t size);

// Ends the search's use of the table; the scratch is the caller's again.
void end_failure_table();

// 1 when the current search runs its closures by the table. The first call
// of a search builds the table when the program and the scratch allow it.
int failure_table_ready();

// The closure whose item starts at `item`, entered at p, by the table:
// the one position to run the rest of the program from (the highest
// candidate whose rest succeeds), or null when the closure fails there.
const char* closure_candidate(const char* p, const unsigned char* item);

// The bit-parallel search of a run of single-character items
// (run_search.cpp), used while the table is built.

// Machine word of the search's bit sets.
typedef unsigned long run_word;
const int RUN_WORD_BITS = static_cast<int>(sizeof(run_word) * 8);

// The longest run the search takes; longer runs are compared byte by byte.
const int RUN_SEARCH_MAX_ITEMS = 256;

// Words one bit set of `items` items takes.
inline std::size_t run_words(std::size_t items)
{
    return (items + RUN_WORD_BITS - 1) / RUN_WORD_BITS;
}

// Words of scratch a search of a run of `items` items needs.
inline std::size_t run_search_words(std::size_t items)
{
    return (256 + 1) * run_words(items);
}

// A run being searched for from the end of the subject towards its start.
struct run_search {
    run_word* masks; // 256 sets, one per byte value: the items that match it
    run_word* state; // the run's tails that match at the last position stepped
    std::size_t words;
    run_word* whole_word; // the word of state and its bit that tell the whole run matches
    run_word whole_bit;
};

// Prepares `search` for the `items` single-character items from `run`
// (nothing else among them), in `scratch` of run_search_words(items).
void run_search_begin(run_search* search, const unsigned char* run, std::size_t items, run_word* scratch);

// Steps the search to position t of the subject, which must be one below
// the position stepped last (any position for the first step). Returns 1
// when the whole run matches at t.
int run_search_step(run_search* search, std::size_t t);

// Steps the search to from - 1, from - 2, ... down to 0 and stops at the
// first position where the whole run matches. Returns 1 + that position,
// or 0 when there is none; a later call goes on below it.
std::size_t run_search_find(run_search* search, std::size_t from);

#endif
