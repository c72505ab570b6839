// The plan of the failure table: one walk over the program tells what
// follows each closure (its shape) and how much scratch the table of a
// search takes. The table is filled by failure_table.cpp.
//
// A closure block takes at least 3 bytes, so the table indexes a closure's
// value by its offset / 3: no two closures share a slot.
#include "regex/table_plan.hpp"

int plain_search;

void shape_of(const unsigned char* rest, rest_shape* shape, const unsigned char* seen)
{
    // Counted in locals: the shape is stored once, at the end.
    std::size_t items = 0, before_end = 0;
    int has_line_end = 0, has_assertion = 0, runnable = 0;
    const unsigned char* end = compiled_pattern + COMPILED_PATTERN_SIZE;
    while (rest < end && !runnable) {
        unsigned char op = *rest;
        if (op == OP_CHAR || op == OP_ANY) { // most of every Host line
            if (op == OP_CHAR && seen != nullptr && !seen[rest[1]])
                items = LACKING;
            ++items;
            rest += op == OP_CHAR ? 2 : 1;
            continue;
        }
        switch (op) {
        case OP_END:
        case OP_CLOSURE:
            runnable = 1;
            continue;
        case OP_CLASS:
            ++items;
            break;
        case OP_LINE_END:
            if (!has_line_end)
                before_end = items;
            has_line_end = 1;
            [[fallthrough]];
        case OP_LINE_START:
        case OP_WORD_START:
        case OP_WORD_END:
            has_assertion = 1;
            break;
        default:
            rest = end; // not runnable
            continue;
        }
        rest += instruction_size(rest);
    }
    shape->items = items;
    shape->before_end = before_end;
    shape->has_line_end = has_line_end;
    shape->has_assertion = has_assertion;
    shape->runnable = runnable;
    shape->next = rest;
}

int plan_table(table_plan* plan, std::uint16_t* offsets, std::size_t room)
{
    plan->closures = plan->slots = plan->rows = plan->run_items = 0;
    rest_shape shape;
    for (shape_of(compiled_pattern, &shape, nullptr); shape.runnable && *shape.next == OP_CLOSURE;) {
        const unsigned char* op = shape.next;
        if (item_size(op[1]) == 0)
            return 0;
        std::size_t offset = static_cast<std::size_t>(op - compiled_pattern);
        if (offsets != nullptr) {
            if (plan->closures == room)
                return 0;
            offsets[plan->closures] = static_cast<std::uint16_t>(offset);
        }
        ++plan->closures;
        plan->slots = offset / 3 + 1;
        plan->rows += op[1] != OP_ANY;
        shape_of(op + instruction_size(op), &shape, nullptr);
        if (run_searchable(&shape) && shape.items > plan->run_items)
            plan->run_items = shape.items;
    }
    return shape.runnable;
}

std::size_t re_scratch_size(const char* subject)
{
    if (plain_search || compiled_pattern[0] == OP_END)
        return 0;
    if (compiled_pattern[0] == OP_LINE_START) {
        // The one attempt of the search: no table unless it reaches a closure.
        const char* saved = subject_start;
        subject_start = subject;
        const unsigned char* op = compiled_pattern;
        const char* p = match_simple_run(subject, &op);
        subject_start = saved;
        if (p == nullptr || *op != OP_CLOSURE)
            return 0;
    }
    table_plan plan;
    if (!plan_table(&plan, nullptr, 0) || plan.closures == 0)
        return 0;
    return table_bytes(&plan, plan.rows == 0 ? 0 : subject_length_of(subject));
}
