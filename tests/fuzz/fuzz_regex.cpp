// The engine: a pattern and a subject, compiled and searched.
//
// Input: the pattern, a zero byte, the subject. Checks that the program
// ends within the 1024 bytes of compiled_pattern, that every recorded
// position lies within the subject, and, for programs without references,
// that the result and the match agree with a slow reference search
// written here from the instruction table (with a step budget), and with
// plain backtracking. The search gets the scratch it asks for (now and then
// one byte less, and then backtracks plainly). Programs that only plain
// backtracking runs are searched only while they are small; so is the
// comparison, except for group-free programs of one or two closures, whose
// long runs between closures are compared on subjects of up to 256 bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "regex/engine.hpp"

namespace {

const unsigned char* program_end; // the final OP_END
bool has_reference;
bool has_group;
int closures;
bool group_used[MAX_GROUPS];
const char* ref_subject;
long budget;

// Walks the program item by item; false when it does not end in bounds.
bool walk_program()
{
    has_reference = false;
    has_group = false;
    closures = 0;
    for (bool& used : group_used)
        used = false;
    group_used[0] = true;
    int at = 0;
    while (at < COMPILED_PATTERN_SIZE) {
        unsigned char op = compiled_pattern[at];
        if (op == OP_END) {
            program_end = compiled_pattern + at;
            return true;
        }
        if (op == OP_REFERENCE)
            has_reference = true;
        if (op == OP_GROUP_OPEN && compiled_pattern[at + 1] < MAX_GROUPS)
            group_used[compiled_pattern[at + 1]] = has_group = true;
        closures += op == OP_CLOSURE;
        int size = op == OP_CHAR || op == OP_GROUP_OPEN || op == OP_GROUP_CLOSE || op == OP_REFERENCE ? 2
                   : op == OP_CLASS                                                            ? 17
                   : op == OP_CLOSURE ? 2 + (compiled_pattern[at + 1] == OP_CLASS  ? 17
                                             : compiled_pattern[at + 1] == OP_CHAR ? 2
                                                                                   : 1)
                                      : 1;
        if (op > OP_CLOSURE)
            return false;
        at += size;
    }
    return false;
}

bool word(unsigned char c)
{
    c &= 0x7F;
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool in_set(const unsigned char* set, unsigned char c)
{
    c &= 0x7F;
    return (set[c / 8] >> (c % 8)) & 1;
}

// Consumes one byte for a single-character item at pc; -1 when it fails.
int single(const unsigned char* pc, const char* p)
{
    unsigned char k = static_cast<unsigned char>(*p);
    if (k == 0)
        return -1;
    if (*pc == OP_CHAR)
        return k == pc[1] ? 1 : -1;
    if (*pc == OP_ANY)
        return 1;
    return in_set(pc + 1, k) ? 1 : -1;
}

int item_length(const unsigned char* pc)
{
    return *pc == OP_CHAR ? 2 : *pc == OP_CLASS ? 17 : 1;
}

// Runs the program from pc at p; the end of the match or null.
const char* reference(const char* p, const unsigned char* pc)
{
    for (;;) {
        if (--budget < 0)
            return nullptr;
        unsigned char k = static_cast<unsigned char>(*p);
        switch (*pc) {
        case OP_END:
            return p;
        case OP_CHAR:
        case OP_ANY:
        case OP_CLASS:
            if (single(pc, p) < 0)
                return nullptr;
            ++p;
            pc += item_length(pc);
            break;
        case OP_LINE_START:
            if (p != ref_subject)
                return nullptr;
            ++pc;
            break;
        case OP_LINE_END:
            if (k != 0)
                return nullptr;
            ++pc;
            break;
        case OP_GROUP_OPEN:
        case OP_GROUP_CLOSE:
            pc += 2;
            break;
        case OP_WORD_START:
            if (!((p == ref_subject || !word(static_cast<unsigned char>(p[-1]))) && word(k)))
                return nullptr;
            ++pc;
            break;
        case OP_WORD_END:
            if (!(p != ref_subject && word(static_cast<unsigned char>(p[-1])) && !word(k)))
                return nullptr;
            ++pc;
            break;
        case OP_CLOSURE: {
            const unsigned char* item = pc + 1;
            const unsigned char* rest = item + item_length(item) + 1;
            std::size_t run = 0;
            while (single(item, p + run) > 0)
                ++run;
            for (std::size_t n = run + 1; n-- > 0;) {
                const char* end = reference(p + n, rest);
                if (end != nullptr)
                    return end;
            }
            return nullptr;
        }
        default:
            return nullptr;
        }
    }
}

bool within(const char* position, const std::string& subject)
{
    return position == nullptr || (position >= subject.c_str() && position <= subject.c_str() + subject.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t zero = input.find('\0');
    std::string pattern = input.substr(0, zero);
    std::string subject = zero == std::string::npos ? "" : input.substr(zero + 1);
    subject = subject.substr(0, subject.find('\0'));

    if (re_comp(pattern.c_str()) != nullptr) {
        if (compiled_pattern[0] != OP_END || pattern_valid != 0)
            __builtin_trap();
        return 0;
    }
    if (!walk_program())
        __builtin_trap();

    // Plain backtracking (programs with groups, the reference, the plain
    // comparison) takes time exponential in the closures: keep those small.
    bool small = closures <= 6 && subject.size() <= 24;
    if ((has_group || has_reference) && !small)
        return 0;
    bool long_runs = !has_group && !has_reference && subject.size() <= 256 &&
                     (closures <= 1 || (closures == 2 && compiled_pattern[0] == OP_LINE_START));
    std::size_t asked = re_scratch_size(subject.c_str());
    if (asked > 0 && size % 8 == 5 && (small || long_runs))
        --asked; // too small: plain backtracking, as fast as the comparison below
    std::vector<unsigned char> scratch(asked);
    int result = re_find_with_scratch(subject.c_str(), scratch.data(), scratch.size());
    if (result == -1)
        __builtin_trap(); // the compiler writes nothing the matcher cannot run
    // Slots of groups that the program does not hold keep ends of earlier searches.
    for (int g = 0; g < MAX_GROUPS; ++g)
        if (group_used[g] && (!within(group_start[g], subject) || (result == 1 && !within(group_end[g], subject))))
            __builtin_trap();
    const char* start = group_start[0];
    const char* end = result == 1 ? group_end[0] : nullptr;

    if (!small && !long_runs)
        return 0;
    if (!has_reference) {
        ref_subject = subject.c_str();
        budget = 2000000;
        const char* ref_start = nullptr;
        const char* ref_end = nullptr;
        if (compiled_pattern[0] == OP_LINE_START) {
            ref_end = reference(ref_subject, compiled_pattern);
            ref_start = ref_end ? ref_subject : nullptr;
        } else {
            for (const char* p = ref_subject; *p != '\0' && ref_end == nullptr; ++p)
                if ((ref_end = reference(p, compiled_pattern)) != nullptr)
                    ref_start = p;
        }
        if (budget >= 0 && (ref_start != start || ref_end != end))
            __builtin_trap();
    }

    int plain = re_find(subject.c_str()); // no scratch: plain backtracking
    if (plain != result || group_start[0] != start || (result == 1 && group_end[0] != end))
        __builtin_trap();
    return 0;
}
