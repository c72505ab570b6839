// The instructions that neither repeat nor touch the group tables: the
// single-character items, the anchors and the word boundaries, run one
// after another from a position. The matcher runs every stretch of them
// through here, and so does the failure table while it fills its rows.
#include "regex/engine.hpp"

// The subject of the current search: set by re_find_with_scratch, read by
// the anchors and word boundaries here, by the table and the run search.
const char* subject_start;

// 1 for the digits, the letters and '_', looked up by the low seven bits.
const unsigned char word_char_table[128] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x00
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x10
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x20
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, // 0x30 digits
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x40 A-O
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, // 0x50 P-Z, _
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x60 a-o
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, // 0x70 p-z
};

static int is_word(unsigned char k)
{
    return word_char_table[k & 0x7F];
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
