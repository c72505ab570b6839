// The regular-expression engine: a compiler from pattern text to a byte
// program in compiled_pattern, and a backtracking matcher that searches a
// subject with the program compiled last. One program, one search at a
// time. Nothing here allocates, prints or calls the platform: the only
// memory it uses besides its static state and the stack is scratch that
// the caller hands to a search.
#ifndef VORN_REGEX_HPP
#define VORN_REGEX_HPP

#include <cstddef>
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
// none, -1 for a match found while match_fault_count is not zero. It
// backtracks plainly: its work can grow with the product of the run
// lengths of successive closures (re_find_with_scratch bounds it).
int re_find(const char* subject);

// Bytes of scratch that lets a search of `subject` with the program
// compiled last skip every closure entry that fails (see
// re_find_with_scratch). Returns 0 when the search has no use for it: the
// program has no closures, holds groups or references, or begins with '^'
// and fails on this subject before its first closure.
std::size_t re_scratch_size(const char* subject);

// re_find, with `scratch` (`size` bytes, any alignment, its contents
// ignored) for the failure table of the search. With a null scratch or one
// smaller than re_scratch_size asks, the search backtracks plainly; the
// results are the same either way. The table is built on the first closure
// the search enters, so a search that fails before one does no more work
// than without scratch.
int re_find_with_scratch(const char* subject, void* scratch, std::size_t size);

// Puts the engine back to its starting state: no program, no faults (for tests).
void reset_regex_engine();

#endif
