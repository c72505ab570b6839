// The instructions that neither repeat nor touch the group tables: the
// single-character items, the anchors and the word boundaries, run one
// after another from a position. The matcher runs every stretch of them
// through here, and so does the failure table while it fills its rows.
#include "regex/engine.hpp"

// The subject of the current search: set by re_find_with_scratch, read by
// the anchors and word boundaries here, by the table and the run search.
const char* subject_start;

// 1 for the digits, the letters and '_', told by the low seven bits.
// Kept out of line: one copy serves the four tests of the boundaries.
__attribute__((noinline)) static int is_word(unsigned char k)
{
    unsigned c = k & 0x7Fu;
    return c - '0' < 10u || (c | 0x20u) - 'a' < 26u || c == '_';
}

const char* match_simple_run(const char* p, const unsigned char** program)
{
    const unsigned char* op = *program;
    for (;; op += instruction_size(op)) {
        unsigned char k = static_cast<unsigned char>(*p);
        switch (*op) {
        case OP_CHAR:
            if (k == 0 || k != op[1])
                return nullptr;
            ++p;
            break;
        case OP_ANY:
            if (k == 0)
                return nullptr;
            ++p;
            break;
        case OP_CLASS:
            if (k == 0 || !class_has(op + 1, k))
                return nullptr;
            ++p;
            break;
        case OP_LINE_START:
            if (p != subject_start)
                return nullptr;
            break;
        case OP_LINE_END:
            if (k != 0)
                return nullptr;
            break;
        case OP_WORD_START:
            if (!((p == subject_start || !is_word(static_cast<unsigned char>(p[-1]))) && is_word(k)))
                return nullptr;
            break;
        case OP_WORD_END:
            if (!(p != subject_start && is_word(static_cast<unsigned char>(p[-1])) && !is_word(k)))
                return nullptr;
            break;
        default:
            *program = op;
            return p;
        }
    }
}
