// The matcher: a backtracking search of the program in compiled_pattern.
//
// A closure scans the longest run of its item and gives it back one byte
// at a time, running the rest of the program for each length; each
// closure on the current attempt adds one nested call of re_match_from.
// A search given scratch, of a program without groups and references,
// gets a table of the closure entries that succeed (failure_table.cpp):
// the table names the one length to try, or none, and the matcher goes on
// from there. The stretches between closures and group instructions run
// in simple_run.cpp.
#include "regex/engine.hpp"

const char* group_start[MAX_GROUPS];
const char* group_end[MAX_GROUPS];
std::uint16_t match_fault_count;

// Groups whose end was recorded during the current search: a reference
// reads no end left behind by an earlier search.
static std::uint16_t ends_recorded;

static void count_fault()
{
    if (match_fault_count != 0xFFFF)
        ++match_fault_count;
}

// The text of group n again at p: returns the position after it, or null.
static const char* match_reference(const char* p, int n)
{
    if ((ends_recorded & (1u << n)) == 0 || group_start[n] == nullptr)
        return p; // no end on this search: the empty text
    for (const char* s = group_start[n]; s < group_end[n]; ++s, ++p)
        if (*s != *p)
            return nullptr;
    return p;
}

// The closure whose item starts at `item`, entered at p, backtracking
// plainly: every length of the run from the longest down, each followed
// by the rest of the program at `rest`.
static const char* match_closure(const char* p, const unsigned char* item, const unsigned char* rest)
{
    const char* entry = p;
    while (item_matches(item, static_cast<unsigned char>(*p)))
        ++p;
    for (;; --p) {
        const char* end = re_match_from(p, rest);
        if (end != nullptr || p == entry)
            return end;
    }
}

const char* re_match_from(const char* p, const unsigned char* program)
{
    for (;;) {
        p = match_simple_run(p, &program);
        if (p == nullptr)
            return nullptr;
        switch (*program++) {
        case OP_END:
            return p;
        case OP_GROUP_OPEN:
            group_start[*program++] = p;
            break;
        case OP_GROUP_CLOSE:
            ends_recorded |= static_cast<std::uint16_t>(1u << *program);
            group_end[*program++] = p;
            break;
        case OP_REFERENCE:
            p = match_reference(p, *program++);
            if (p == nullptr)
                return nullptr;
            break;
        case OP_CLOSURE: {
            int size = item_size(*program);
            if (size == 0) { // an item that cannot run
                count_fault();
                return nullptr;
            }
            const unsigned char* rest = program + size + 1; // past the item and the block's OP_END
            if (failure_table_ready()) {
                // The table names the one length that succeeds, if any:
                // the search goes on after the closure from there.
                p = closure_candidate(p, program);
                if (p == nullptr)
                    return nullptr;
                program = rest;
                break;
            }
            return match_closure(p, program, rest);
        }
        default:
            count_fault();
            return nullptr;
        }
    }
}

int re_find(const char* subject)
{
    return re_find_with_scratch(subject, nullptr, 0);
}

int re_find_with_scratch(const char* subject, void* scratch, std::size_t size)
{
    subject_start = subject;
    for (int i = 0; i < MAX_GROUPS; ++i)
        group_start[i] = nullptr;
    ends_recorded = 0;

    if (compiled_pattern[0] == OP_END)
        return 0;
    begin_failure_table(scratch, size);

    const char* start = subject;
    const char* end = nullptr;
    switch (compiled_pattern[0]) {
    case OP_LINE_START:
        end = re_match_from(start, compiled_pattern);
        break;
    case OP_CHAR:
        while (*start != '\0' && static_cast<unsigned char>(*start) != compiled_pattern[1])
            ++start;
        [[fallthrough]];
    default:
        for (; *start != '\0'; ++start)
            if ((end = re_match_from(start, compiled_pattern)) != nullptr)
                break;
        break;
    }
    end_failure_table();
    if (end == nullptr)
        return 0;
    if (match_fault_count != 0)
        return -1;
    group_start[0] = start;
    group_end[0] = end;
    return 1;
}

void reset_regex_engine()
{
    compiled_pattern[0] = OP_END;
    pattern_valid = 0;
    match_fault_count = 0;
    plain_search = 0;
}
