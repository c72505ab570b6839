// The pattern compiler: pattern text -> byte program in compiled_pattern.
//
// The program is a flat list of items (an opcode and its operands). A
// repeat operator wraps the single-character item just written into a
// closure block (OP_CLOSURE, the item, OP_END); '+' first appends a copy
// of the item, so "x+" is "x" followed by "x*". Classes are gathered in
// class_bits and written out once.
#include "regex/engine.hpp"

unsigned char compiled_pattern[COMPILED_PATTERN_SIZE];
std::int16_t pattern_valid;
unsigned char class_bits[CLASS_SET_SIZE];
const unsigned char bit_masks[8] = {1, 2, 4, 8, 16, 32, 64, 128};

static const char NO_PREVIOUS[] = "No previous regular expression";
static const char MISSING_BRACKET[] = "Missing ]";
static const char EMPTY_CLOSURE[] = "Empty closure";
static const char ILLEGAL_CLOSURE[] = "Illegal closure";
static const char TOO_MANY_GROUPS[] = "Too many \\(\\) pairs";
static const char EMPTY_GROUP[] = "Null pattern inside \\(\\)";
static const char UNMATCHED_CLOSE[] = "Unmatched \\)";
static const char EMPTY_WORD[] = "Null pattern inside \\<\\>";
static const char CYCLICAL_REFERENCE[] = "Cyclical reference";
static const char UNDETERMINED_REFERENCE[] = "Undetermined reference";
static const char UNMATCHED_OPEN[] = "Unmatched \\(";
static const char TOO_LONG[] = "Regular expression too long";

// Working state of one compile.
struct compile_state {
    unsigned char* out;       // write position
    unsigned char* last_item; // item of the previous step, null before the first
    unsigned char group_stack[MAX_GROUPS - 1];
    int group_depth;
    int next_group;
};

void set_class_bit(unsigned char k)
{
    class_bits[(k & 0x78) >> 3] |= bit_masks[k & 7];
}

// 1 when `count` more bytes fit, keeping one byte for the final OP_END.
static int has_room(const compile_state* st, int count)
{
    return st->out + count < compiled_pattern + COMPILED_PATTERN_SIZE;
}

static const char* emit1(compile_state* st, unsigned char op)
{
    if (!has_room(st, 1))
        return TOO_LONG;
    *st->out++ = op;
    return nullptr;
}

static const char* emit2(compile_state* st, unsigned char op, unsigned char operand)
{
    if (!has_room(st, 2))
        return TOO_LONG;
    *st->out++ = op;
    *st->out++ = operand;
    return nullptr;
}

static int last_item_is(const compile_state* st, unsigned char op)
{
    return st->last_item != nullptr && *st->last_item == op;
}

// A class from the byte after '['; *pattern is left past its ']'.
static const char* compile_class(compile_state* st, const unsigned char** pattern)
{
    const unsigned char* p = *pattern; // past the '['
    unsigned char mask = 0x00;
    if (*p == '^') {
        mask = 0xFF;
        ++p;
    }
    if (*p == '-')
        set_class_bit(*p++);
    if (*p == ']')
        set_class_bit(*p++);
    while (*p != '\0' && *p != ']') {
        if (*p == '-' && p[1] != '\0' && p[1] != ']') {
            // A range: its low end is the byte before the '-', already a member.
            for (int k = p[-1] + 1; k <= p[1]; ++k)
                set_class_bit(static_cast<unsigned char>(k));
            p += 2;
        } else if (*p == '\\' && p[1] != '\0') {
            set_class_bit(p[1]);
            p += 2;
        } else {
            set_class_bit(*p++);
        }
    }
    if (*p == '\0')
        return MISSING_BRACKET;
    if (!has_room(st, 1 + CLASS_SET_SIZE))
        return TOO_LONG;
    *st->out++ = OP_CLASS;
    for (int i = 0; i < CLASS_SET_SIZE; ++i) {
        *st->out++ = class_bits[i] ^ mask;
        class_bits[i] = 0;
    }
    *pattern = p + 1;
    return nullptr;
}

// '*' or '+' after the item at last_item.
static const char* compile_closure(compile_state* st, unsigned char op, int first)
{
    if (first)
        return EMPTY_CLOSURE;
    unsigned char kind = *st->last_item;
    if (kind == OP_CLOSURE)
        return nullptr; // the first operator decides
    if (kind != OP_CHAR && kind != OP_ANY && kind != OP_CLASS)
        return ILLEGAL_CLOSURE;

    int size = static_cast<int>(st->out - st->last_item);
    if (!has_room(st, (op == '+' ? size : 0) + 2))
        return TOO_LONG;
    if (op == '+') {
        for (int i = 0; i < size; ++i)
            st->out[i] = st->last_item[i];
        st->last_item = st->out;
        st->out += size;
    }
    unsigned char* item = st->last_item;
    for (int i = size; i > 0; --i)
        item[i] = item[i - 1];
    item[0] = OP_CLOSURE;
    item[size + 1] = OP_END;
    st->out = item + size + 2;
    return nullptr;
}

static const char* compile_group_open(compile_state* st)
{
    if (st->next_group >= MAX_GROUPS)
        return TOO_MANY_GROUPS;
    const char* error = emit2(st, OP_GROUP_OPEN, static_cast<unsigned char>(st->next_group));
    if (error == nullptr)
        st->group_stack[st->group_depth++] = static_cast<unsigned char>(st->next_group++);
    return error;
}

static const char* compile_group_close(compile_state* st)
{
    if (last_item_is(st, OP_GROUP_OPEN))
        return EMPTY_GROUP;
    if (st->group_depth == 0)
        return UNMATCHED_CLOSE;
    const char* error = emit2(st, OP_GROUP_CLOSE, st->group_stack[st->group_depth - 1]);
    if (error == nullptr)
        --st->group_depth;
    return error;
}

static const char* compile_reference(compile_state* st, int group)
{
    if (st->group_depth > 0 && st->group_stack[st->group_depth - 1] == group)
        return CYCLICAL_REFERENCE;
    if (group >= st->next_group)
        return UNDETERMINED_REFERENCE;
    return emit2(st, OP_REFERENCE, static_cast<unsigned char>(group));
}

// The escapes that stand for another byte, each followed by its byte: the
// control bytes, and last the zero byte after a backslash at the very end,
// which stands for the backslash itself.
static const char CONTROL_ESCAPES[] = "b\bn\nf\fr\rt\t\0\\";

// The byte after a backslash; a backslash at the very end stands for itself.
static const char* compile_escape(compile_state* st, unsigned char escaped)
{
    switch (escaped) {
    case '(': return compile_group_open(st);
    case ')': return compile_group_close(st);
    case '<': return emit1(st, OP_WORD_START);
    case '>': return last_item_is(st, OP_WORD_START) ? EMPTY_WORD : emit1(st, OP_WORD_END);
    default:
        if (escaped >= '1' && escaped <= '9')
            return compile_reference(st, escaped - '0');
        for (const char* e = CONTROL_ESCAPES; e != CONTROL_ESCAPES + sizeof CONTROL_ESCAPES - 1; e += 2)
            if (static_cast<unsigned char>(*e) == escaped)
                escaped = static_cast<unsigned char>(e[1]);
        return emit2(st, OP_CHAR, escaped);
    }
}

// Compiles one step (a character, an escape pair or a whole class) at
// *pattern and moves past it.
static const char* compile_step(compile_state* st, const unsigned char** pattern, int first)
{
    const unsigned char* p = *pattern;
    *pattern = p + 1;
    switch (*p) {
    case '.': return emit1(st, OP_ANY);
    case '^': return first ? emit1(st, OP_LINE_START) : emit2(st, OP_CHAR, '^');
    case '$': return p[1] == '\0' ? emit1(st, OP_LINE_END) : emit2(st, OP_CHAR, '$');
    case '[': return compile_class(st, pattern);
    case '*':
    case '+': return compile_closure(st, *p, first);
    case '\\':
        if (p[1] != '\0')
            *pattern = p + 2;
        return compile_escape(st, p[1]);
    default: return emit2(st, OP_CHAR, *p);
    }
}

static const char* fail(const char* message)
{
    compiled_pattern[0] = OP_END;
    pattern_valid = 0;
    for (int i = 0; i < CLASS_SET_SIZE; ++i)
        class_bits[i] = 0;
    return message;
}

const char* re_comp(const char* pattern)
{
    if (pattern == nullptr || *pattern == '\0') {
        if (pattern_valid == 1)
            return nullptr;
        compiled_pattern[0] = OP_END;
        return NO_PREVIOUS;
    }
    pattern_valid = 0;
    compile_state st;
    st.out = compiled_pattern;
    st.last_item = nullptr;
    st.group_depth = 0;
    st.next_group = 1;

    const unsigned char* start = reinterpret_cast<const unsigned char*>(pattern);
    for (const unsigned char* p = start; *p != '\0';) {
        unsigned char* item = st.out;
        int repeat = (*p == '*' || *p == '+');
        const char* error = compile_step(&st, &p, p == start);
        if (error != nullptr)
            return fail(error);
        if (!repeat)
            st.last_item = item;
    }
    if (st.group_depth > 0)
        return fail(UNMATCHED_OPEN);
    *st.out = OP_END; // room for it is always kept
    pattern_valid = 1;
    return nullptr;
}
