// The failure table: for each closure, the entry positions from which it
// succeeds.
//
// In a program without groups and references, whether what follows a
// closure succeeds from a position q depends on q alone (call it rest(q)).
// So does a closure entered at x: it succeeds when some candidate q, from x
// up to the end of its item's run, has rest(q). Since a run from x goes on
// through x + 1 exactly when the item matches at x,
//
//     enters(x) = rest(x) or (item matches at x and enters(x + 1)),
//
// which fills a row of bits from the end of the subject to its start in
// one pass, the last closure first (rest() of a closure ends at the next
// closure's entries, or at the end of the program). A search then never
// enters a failing closure, and in a succeeding one takes the highest
// candidate whose rest succeeds: the very choice that backtracking makes
// after trying and failing all those above it. The table names that
// candidate; the matcher runs the rest of the program from it.
//
// A '.' closure runs to the terminator from every entry, so its entries
// are all those up to the highest q with rest(q): one number instead of a
// row. Every closure of a Host line is one.
//
// rest(q) is the rest's run of single-character items matching at q, then
// the next closure entered where the run ends. Filling a row never costs
// the run's length per position: a rest that holds '$' can succeed at one
// position only (the subject's length less what it consumes) and is tested
// there once; another run is found by the bit-parallel search of
// run_search.cpp, a few operations per position; a run with a character
// that the subject lacks (the table notes which byte values occur in it
// while it finds its length) is never searched. The run of a '.' closure
// that succeeds where its scan begins, and runs over so few positions
// that preparing the search would cost more, are compared; besides them
// only a run with word boundaries or of more than RUN_SEARCH_MAX_ITEMS
// items is compared at each position. Work:
// O(closures x subject length) to fill the rows; each '.' row scans only
// from the next closure's highest entry down to its own, so those
// together scan the subject about once.
//
// The table lives in the scratch that the caller gives the search, and is
// built on the first closure the search enters, to the plan of
// table_plan.cpp (which also tells how much scratch it takes). Values are
// indexed by the closure's offset / 3.
#include "regex/table_plan.hpp"

// The bit-parallel search is not worth preparing for a run when it saves
// fewer comparisons than this (positions x items).
const std::size_t COMPARED_WORK = 4096;

enum { TABLE_OFF, TABLE_PENDING, TABLE_READY };

// The current search.
static int table_state;
static unsigned char* scratch_start;
static std::size_t scratch_size;
static std::size_t subject_length;

// The table, carved out of the scratch.
static run_word* run_scratch;
static std::size_t* slot_values; // '.' closure: 1 + its highest succeeding entry (0: none); else its row
static unsigned char* bytes_seen; // BYTE_VALUES flags: 1 when the byte value occurs in the subject
static std::uint16_t* closure_offsets;
static unsigned char* rows;
static std::size_t row_stride;

static unsigned char* aligned(unsigned char* at, std::size_t alignment)
{
    while (reinterpret_cast<std::uintptr_t>(at) % alignment != 0)
        ++at;
    return at;
}

static int bit(const unsigned char* row, std::size_t at)
{
    return (row[at >> 3] & bit_masks[at & 7]) != 0;
}

// 1 when the closure at `closure` entered at y succeeds (once its entries are filled).
static int entry_succeeds(const unsigned char* closure, std::size_t y)
{
    std::size_t value = slot_values[static_cast<std::size_t>(closure - compiled_pattern) / 3];
    if (closure[1] == OP_ANY)
        return y < value;
    return bit(rows + value * row_stride, y);
}

// rest(q), compared instruction by instruction.
static int rest_succeeds(std::size_t q, const unsigned char* rest)
{
    const char* p = match_simple_run(subject_start + q, &rest);
    if (p == nullptr)
        return 0;
    return *rest == OP_END || entry_succeeds(rest, static_cast<std::size_t>(p - subject_start));
}

// rest(q) for q from one position down to 0, one after another.
enum { SCAN_ONE_POSITION, SCAN_COMPARING, SCAN_BY_BITS };
struct rest_scan {
    const unsigned char* rest;
    rest_shape shape;
    int method;
    std::size_t only; // SCAN_ONE_POSITION: where the rest can succeed
    run_search bits;  // SCAN_BY_BITS
};

// Notes in bytes_seen the byte values that occur in the subject. Returns
// its length.
static std::size_t note_subject_bytes()
{
    for (std::size_t k = 0; k < BYTE_VALUES; ++k)
        bytes_seen[k] = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(subject_start);
    for (; *p != 0; ++p)
        bytes_seen[*p] = 1;
    return static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(subject_start));
}

// Prepares the scan of the rest at `rest`, where the next closure's
// entries (or the end of the subject) stop below `limit`. Returns 1 + the
// highest position at which the rest can succeed (0: none); rest_at then
// takes every position from there down, in turn. With `highest_only`
// (only the highest position where the rest succeeds is wanted), a rest
// that succeeds at the first one is compared: the bit-parallel search is
// prepared only for a run that must be looked for.
static std::size_t begin_rest_scan(rest_scan* scan, const unsigned char* rest, std::size_t limit, int highest_only)
{
    scan->rest = rest;
    shape_of(rest, &scan->shape, bytes_seen);
    std::size_t items = scan->shape.items;
    if (limit < items + 1) // too long, or with a character the subject lacks
        return 0;
    std::size_t top = limit - items; // the run ends below limit
    if (scan->shape.has_line_end) {
        if (subject_length < scan->shape.before_end)
            return 0;
        scan->method = SCAN_ONE_POSITION;
        scan->only = subject_length - scan->shape.before_end;
        return scan->only < top ? scan->only + 1 : 0;
    }
    if (!run_searchable(&scan->shape) || top * items <= COMPARED_WORK ||
        (highest_only && rest_succeeds(top - 1, rest))) {
        scan->method = SCAN_COMPARING;
        return top;
    }
    scan->method = SCAN_BY_BITS;
    run_search_begin(&scan->bits, rest, items, run_scratch);
    for (std::size_t t = top + items - 1; t-- > top;) // the run's tails above the first candidate
        run_search_step(&scan->bits, t);
    return top;
}

// 1 when the next closure succeeds where the run found at q ends.
static int next_succeeds(const rest_scan* scan, std::size_t q)
{
    return *scan->shape.next == OP_END || entry_succeeds(scan->shape.next, q + scan->shape.items);
}

static int rest_at(rest_scan* scan, std::size_t q)
{
    switch (scan->method) {
    case SCAN_ONE_POSITION:
        return q == scan->only && rest_succeeds(q, scan->rest);
    case SCAN_COMPARING:
        return rest_succeeds(q, scan->rest);
    default:
        return run_search_step(&scan->bits, q) && next_succeeds(scan, q);
    }
}

// 1 + the highest q below `top` where the rest succeeds; 0: none.
static std::size_t highest_rest(rest_scan* scan, std::size_t top)
{
    std::size_t x = top;
    if (scan->method == SCAN_ONE_POSITION) // top is 0 or 1 + that one position
        return top > 0 && rest_succeeds(scan->only, scan->rest) ? top : 0;
    if (scan->method == SCAN_BY_BITS) {
        while ((x = run_search_find(&scan->bits, x)) > 0 && !next_succeeds(scan, x - 1))
            --x;
        return x;
    }
    while (x > 0 && !rest_at(scan, x - 1))
        --x;
    return x;
}

// Fills the entries of `closure`. `limit` is 1 + the highest succeeding
// entry of the next closure (0: none), or length + 1 when the end of the
// program follows. Returns the same figure for this closure.
static std::size_t fill_entries(const unsigned char* closure, std::size_t limit)
{
    const unsigned char* item = closure + 1;
    rest_scan scan;
    std::size_t top = begin_rest_scan(&scan, item + item_size(*item) + 1, limit, *item == OP_ANY);
    std::size_t* value = &slot_values[static_cast<std::size_t>(closure - compiled_pattern) / 3];
    if (*item == OP_ANY)
        return *value = highest_rest(&scan, top);
    unsigned char* row = rows + *value * row_stride;
    for (std::size_t i = 0; i < row_stride; ++i)
        row[i] = 0;
    std::size_t highest = 0;
    int enters = 0;
    for (std::size_t x = top; x-- > 0;) {
        int rest = rest_at(&scan, x); // every position, in turn
        enters = rest || (enters && item_matches(item, static_cast<unsigned char>(subject_start[x])));
        if (enters) {
            row[x >> 3] |= bit_masks[x & 7];
            if (highest == 0)
                highest = x + 1;
        } else if (scan.method == SCAN_ONE_POSITION) {
            break; // x is the one position: no entry below can succeed
        }
    }
    return highest;
}

// Builds the table of the current search in its scratch. Returns 0 when
// the program or the scratch does not allow one.
static int build_table()
{
    // The flags of the bytes seen first, noted while the subject's length
    // is found; then the closures' offsets, written while the program is
    // walked.
    if (scratch_size <= BYTE_VALUES)
        return 0;
    bytes_seen = scratch_start;
    subject_length = note_subject_bytes();
    unsigned char* at = aligned(scratch_start + BYTE_VALUES, alignof(std::uint16_t));
    // The offsets start at most a byte after the flags.
    static_assert(alignof(std::uint16_t) <= 2, "one byte aligns the offsets");
    std::size_t room = (scratch_size - BYTE_VALUES - 1) / sizeof(std::uint16_t);
    closure_offsets = reinterpret_cast<std::uint16_t*>(at);
    table_plan plan;
    if (!plan_table(&plan, closure_offsets, room) || plan.closures == 0 ||
        table_bytes(&plan, subject_length) > scratch_size)
        return 0;
    at = aligned(at + plan.closures * sizeof(std::uint16_t), alignof(run_word));
    run_scratch = reinterpret_cast<run_word*>(at);
    at += run_scratch_bytes(&plan);
    slot_values = reinterpret_cast<std::size_t*>(at);
    rows = at + plan.slots * sizeof(std::size_t);
    row_stride = stride_for(subject_length);

    std::size_t row = 0;
    for (std::size_t c = 0; c < plan.closures; ++c)
        if (compiled_pattern[closure_offsets[c] + 1] != OP_ANY)
            slot_values[closure_offsets[c] / 3] = row++;
    std::size_t limit = subject_length + 1;
    for (std::size_t c = plan.closures; c-- > 0;)
        limit = fill_entries(compiled_pattern + closure_offsets[c], limit);
    return 1;
}

void begin_failure_table(void* scratch, std::size_t size)
{
    scratch_start = static_cast<unsigned char*>(scratch);
    scratch_size = size;
    table_state = scratch != nullptr && !plain_search ? TABLE_PENDING : TABLE_OFF;
}

void end_failure_table()
{
    table_state = TABLE_OFF;
    scratch_start = nullptr;
    scratch_size = 0;
}

int failure_table_ready()
{
    if (table_state == TABLE_PENDING)
        table_state = build_table() ? TABLE_READY : TABLE_OFF;
    return table_state == TABLE_READY;
}

const char* closure_candidate(const char* p, const unsigned char* item)
{
    std::size_t entry = static_cast<std::size_t>(p - subject_start);
    std::size_t value = slot_values[static_cast<std::size_t>(item - 1 - compiled_pattern) / 3];
    if (*item == OP_ANY)
        return entry < value ? subject_start + value - 1 : nullptr; // the highest candidate that succeeds
    const unsigned char* row = rows + value * row_stride;
    if (!bit(row, entry))
        return nullptr;
    // Along the run the entries that succeed are those up to the highest
    // candidate whose rest succeeds: the first set bit from the run's end.
    std::size_t q = entry;
    while (item_matches(item, static_cast<unsigned char>(subject_start[q])))
        ++q;
    while (!bit(row, q))
        --q;
    return subject_start + q;
}
