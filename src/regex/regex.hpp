// The regular-expression engine: a compiler from pattern text to a byte
// program in compiled_pattern, and a backtracking matcher that searches a
// subject with the program compiled last. One program, one search at a
// time; nothing here allocates or prints.
#ifndef VORN_REGEX_HPP
#define VORN_REGEX_HPP

#include <cstdint>

const int COMPILED_PATTERN_SIZE = 1024;
const int MAX_GROUPS = 10;     // slot 0 is the whole match; groups 1 to 9
const int CLASS_SET_SIZE = 16; // 128 bits, one per low-seven-bit byte value

// Opcodes of the compiled program.
enum : unsigned char {
    OP_END = 0,
    OP_CHAR = 1,        // + the byte
    OP_ANY = 2,
    OP_CLASS = 3,       // + CLASS_SET_SIZE set bytes
    OP_LINE_START = 4,
    OP_LINE_END = 5,
    OP_GROUP_OPEN = 6,  // + group number
    OP_GROUP_CLOSE = 7, // + group number
    OP_WORD_START = 8,
    OP_WORD_END = 9,
    OP_REFERENCE = 10,  // + group number
    OP_CLOSURE = 11,    // + one single-character item + OP_END
};

extern unsigned char compiled_pattern[COMPILED_PATTERN_SIZE];
extern std::int16_t pattern_valid; // 1 when compiled_pattern holds the last, successful compile

// Compiles `pattern` into compiled_pattern. Returns null on success, else a
// constant message text. A null or empty pattern reuses the previous
// program if there is a valid one.
const char* re_comp(const char* pattern);

// Positions recorded by the last search: pointers into its subject.
extern const char* subject_start;
extern const char* group_start[MAX_GROUPS];
extern const char* group_end[MAX_GROUPS];
extern std::uint16_t match_fault_count; // instructions met that cannot run; saturates

// Searches `subject` for the leftmost match of the program compiled last.
// Returns 1 for a match (slot 0 of the group tables delimits it), 0 for
// none, -1 for a match found while match_fault_count is not zero.
int re_find(const char* subject);

#endif
