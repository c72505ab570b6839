// The failure table: one row of bits per closure, one bit per subject
// position, set when the closure entered at that position succeeds.
//
// In a program without groups and references, whether what follows a
// closure succeeds from a position depends on that position alone. So does
// a closure entered at x: it succeeds when some candidate q, from x up to
// the end of its item's run, lets the rest of the program succeed. Since a
// run from x continues through x + 1 exactly when the item matches at x,
//
//     enters(x) = rest(x) or (item matches at x and enters(x + 1)),
//
// which fills a row from the end of the subject to its start in one pass,
// the last closure first (rest() of a closure ends at the next closure's
// row, or at the end of the program). A search then never enters a failing
// closure, and in a succeeding one takes the highest candidate whose rest
// succeeds: the very choice that backtracking makes after trying and
// failing all those above it. Work: O(program length x subject length).
//
// Rows are indexed by the closure's offset / 3: a closure block takes at
// least 3 bytes, so no two closures share a row.
#include "platform/platform.hpp"
#include "regex/engine.hpp"

#ifndef VORN_PLAIN_SEARCH
#define VORN_PLAIN_SEARCH 0
#endif

int plain_search = VORN_PLAIN_SEARCH;

// Enough for every Host line (its program stays below 753 bytes) against
// a host name of up to 255 bytes; longer subjects take heap memory.
const int TABLE_ROWS = 251;
const int TABLE_POSITIONS = 256;
static unsigned char static_table[TABLE_ROWS * TABLE_POSITIONS / 8];

static unsigned char* table; // null: plain backtracking
static std::size_t table_stride;
static int table_on_heap;

// Offsets of the program's closures, in program order.
static std::uint16_t closure_offsets[COMPILED_PATTERN_SIZE / 3 + 1];
static int closure_count;

// Collects the closures. Returns 0 when the program holds anything but
// single-character items, closures, anchors and word boundaries.
static int collect_closures()
{
    closure_count = 0;
    const unsigned char* end = compiled_pattern + COMPILED_PATTERN_SIZE;
    for (const unsigned char* op = compiled_pattern; op < end && *op != OP_END;) {
        switch (*op) {
        case OP_CHAR:
        case OP_ANY:
        case OP_CLASS:
            op += item_size(*op);
            break;
        case OP_LINE_START:
        case OP_LINE_END:
        case OP_WORD_START:
        case OP_WORD_END:
            op += 1;
            break;
        case OP_CLOSURE:
            if (item_size(op[1]) == 0)
                return 0;
            closure_offsets[closure_count++] = static_cast<std::uint16_t>(op - compiled_pattern);
            op += 2 + item_size(op[1]);
            break;
        default:
            return 0;
        }
    }
    return 1;
}

static unsigned char* row_of(const unsigned char* closure)
{
    return table + static_cast<std::size_t>(closure - compiled_pattern) / 3 * table_stride;
}

static int bit(const unsigned char* row, std::size_t at)
{
    return (row[at >> 3] & bit_masks[at & 7]) != 0;
}

// 1 when the program after a closure, from `rest`, succeeds at q: its
// simple instructions hold, and it reaches the end or a closure whose entry
// there succeeds.
static int rest_succeeds(std::size_t q, const unsigned char* rest)
{
    const char* p = match_simple_run(subject_start + q, &rest);
    if (p == nullptr)
        return 0;
    return *rest == OP_END || bit(row_of(rest), static_cast<std::size_t>(p - subject_start));
}

// Sets the bits of positions 0 to `last`.
static void fill_bits(unsigned char* row, std::size_t last)
{
    for (std::size_t i = 0; i < last >> 3; ++i)
        row[i] = 0xFF;
    for (std::size_t x = last & ~static_cast<std::size_t>(7); x <= last; ++x)
        row[x >> 3] |= bit_masks[x & 7];
}

// Bytes that the simple instructions from `rest` consume before the next
// closure or the end: each single-character item takes one.
static std::size_t consumed_before_next(const unsigned char* rest)
{
    std::size_t count = 0;
    for (; *rest != OP_END && *rest != OP_CLOSURE; rest += *rest == OP_CHAR || *rest == OP_CLASS ? item_size(*rest) : 1)
        count += *rest == OP_CHAR || *rest == OP_ANY || *rest == OP_CLASS;
    return count;
}

// Fills the row of `closure`. `limit` is 1 + the highest position whose
// bit is set in the next closure's row (0: none), or length + 1 when the
// end of the program follows. Returns the same figure for this row.
static std::size_t fill_row(const unsigned char* closure, std::size_t limit)
{
    unsigned char* row = row_of(closure);
    const unsigned char* item = closure + 1;
    const unsigned char* rest = item + item_size(*item) + 1;
    // Above limit - 1 - consumed the rest can never reach a set bit of the
    // next row, so no entry up there succeeds.
    std::size_t consumed = consumed_before_next(rest);
    if (limit < consumed + 1)
        return 0;
    std::size_t highest = 0;
    int enters = 0;
    for (std::size_t x = limit - consumed; x-- > 0;) {
        if (enters && *item == OP_ANY) {
            // '.' matches every byte before the terminator: every entry
            // from here down to the start succeeds.
            fill_bits(row, x);
            return highest;
        }
        enters = (enters && item_matches(item, static_cast<unsigned char>(subject_start[x]))) ||
                 rest_succeeds(x, rest);
        if (enters) {
            row[x >> 3] |= bit_masks[x & 7];
            if (highest == 0)
                highest = x + 1;
        }
    }
    return highest;
}

void begin_failure_table(std::size_t length)
{
    table = nullptr;
    table_on_heap = 0;
    if (plain_search || !collect_closures() || closure_count == 0)
        return;
    table_stride = (length + 1 + 7) / 8;
    std::size_t bytes = (closure_offsets[closure_count - 1] / 3 + 1u) * table_stride;
    if (bytes <= sizeof static_table) {
        table = static_table;
    } else {
        table = static_cast<unsigned char*>(platform_alloc(bytes));
        table_on_heap = table != nullptr;
        if (table == nullptr)
            return; // plain backtracking, as without the table
    }
    for (std::size_t i = 0; i < bytes; ++i)
        table[i] = 0;
    std::size_t limit = length + 1;
    for (int c = closure_count; c-- > 0;)
        limit = fill_row(compiled_pattern + closure_offsets[c], limit);
}

void end_failure_table()
{
    if (table_on_heap)
        platform_release(table);
    table = nullptr;
    table_on_heap = 0;
}

int failure_table_active()
{
    return table != nullptr;
}

const char* match_closure_by_table(const char* p, const unsigned char* item, const unsigned char* rest)
{
    std::size_t entry = static_cast<std::size_t>(p - subject_start);
    if (!bit(row_of(item - 1), entry))
        return nullptr;
    std::size_t top = entry;
    while (item_matches(item, static_cast<unsigned char>(subject_start[top])))
        ++top;
    for (std::size_t q = top;; --q) {
        if (rest_succeeds(q, rest))
            return re_match_from(subject_start + q, rest);
        if (q == entry)
            return nullptr; // not reached: the row said some candidate succeeds
    }
}
