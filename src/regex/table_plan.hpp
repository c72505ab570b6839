// The plan of a search's failure table (table_plan.cpp): the shape of what
// follows each closure, and the table's size. Only the table's plan and
// its fill (failure_table.cpp) include this.
#ifndef VORN_REGEX_TABLE_PLAN_HPP
#define VORN_REGEX_TABLE_PLAN_HPP

#include <cstddef>
#include <cstdint>

#include "regex/engine.hpp"

// What follows a closure (or starts the program) up to the next closure
// or the end of the program.
struct rest_shape {
    std::size_t items;         // single-character items (at least LACKING with a character the subject lacks)
    std::size_t before_end;    // items before the first OP_LINE_END
    int has_line_end;
    int has_assertion;         // an anchor or a word boundary among them
    int runnable;              // 0: another instruction, or no end in bounds
    const unsigned char* next; // the next closure, or the final OP_END
};

// A rest's items count on from here once a character the subject lacks
// is met: the run is then longer than any subject, and no position can
// hold it.
const std::size_t LACKING = static_cast<std::size_t>(-1) / 4;

// What a search's table needs, from a walk over the program.
struct table_plan {
    std::size_t closures;
    std::size_t slots;     // the last closure's offset / 3 + 1
    std::size_t rows;      // closures whose item is not '.': a row of bits each
    std::size_t run_items; // longest run for the bit-parallel search (0: none)
};

// Measures the instructions from `rest` up to the next closure or the end
// of the program into *shape. `seen` (null: none) flags the byte values
// that occur in the subject: with a character item of another byte the
// items count from LACKING.
void shape_of(const unsigned char* rest, rest_shape* shape, const unsigned char* seen);

// 1 when the rest's run may be found by the bit-parallel search.
inline int run_searchable(const rest_shape* shape)
{
    return !shape->has_assertion && shape->items != 0 && shape->items <= RUN_SEARCH_MAX_ITEMS;
}

// Walks the program once; with `offsets`, records each closure's offset
// there, up to `room` of them. Returns 0 when the program holds anything
// but single-character items, closures, anchors and word boundaries, does
// not end in bounds, or has more closures than room.
int plan_table(table_plan* plan, std::uint16_t* offsets, std::size_t room);

// Bytes of one row of bits over the positions of a subject `length` bytes
// long, its terminator included.
inline std::size_t stride_for(std::size_t length)
{
    return (length + 1 + 7) / 8;
}

// Bytes of the bit-parallel search's words in the table.
inline std::size_t run_scratch_bytes(const table_plan* plan)
{
    return plan->run_items == 0 ? 0 : run_search_words(plan->run_items) * sizeof(run_word);
}

// Byte values, one flag each for the bytes a subject holds.
const std::size_t BYTE_VALUES = 256;

// Scratch bytes of the table for a subject `length` bytes long, with room
// to align its parts: the flags of the bytes seen, the closures' offsets,
// then the bit-parallel search's words, the slots' values and the rows.
inline std::size_t table_bytes(const table_plan* plan, std::size_t length)
{
    static_assert(alignof(std::size_t) <= alignof(run_word), "values follow the words");
    return BYTE_VALUES + alignof(std::uint16_t) - 1 + plan->closures * sizeof(std::uint16_t) +
           alignof(run_word) - 1 + run_scratch_bytes(plan) + plan->slots * sizeof(std::size_t) +
           plan->rows * stride_for(length);
}

// Length of the zero-terminated `subject`.
inline std::size_t subject_length_of(const char* subject)
{
    const char* end = subject;
    while (*end != '\0')
        ++end;
    return static_cast<std::size_t>(end - subject);
}

#endif
