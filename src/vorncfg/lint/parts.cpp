// The small helpers every kind of finding uses: the finding's own line,
// words of a value, and the one-edit test behind "did you mean".
#include "common/bytes.hpp"
#include "config/reader.hpp"
#include "vorncfg/lint/parts.hpp"
#include "vorncfg/report/report.hpp"

PACKED_TEXT(EQUALS, "'=' does not separate keyword and value here: ");

lint_run lint;

static void finding_text(packed_text text, const char* quoted, packed_text tail)
{
    report_text(text);
    if (quoted != nullptr)
        report_quoted(quoted);
    report_text(tail);
    report_end();
}

void lint_warn(const file_findings* state, long line, packed_text text, const char* quoted, packed_text tail)
{
    report_warning_start(state->file, line);
    finding_text(text, quoted, tail);
}

void lint_warn(const file_findings* state, long line, packed_text text)
{
    lint_warn(state, line, text, nullptr, NO_TEXT);
}

void lint_note(const file_findings* state, long line, packed_text text)
{
    report_note_start(state->file, line);
    finding_text(text, nullptr, NO_TEXT);
}

void lint_warn_equals(const file_findings* state, long line, packed_text reading, const char* quoted, packed_text tail)
{
    report_warning_start(state->file, line);
    report_text(EQUALS);
    report_text(reading);
    report_quoted(quoted);
    report_text(tail);
    report_end();
}

bool holds_byte(const char* text, char byte)
{
    return text_find_first(text, byte) != nullptr;
}

bool one_edit_apart(const char* a, const char* b)
{
    while (*a != '\0' && letter_lower(*a) == letter_lower(*b)) {
        ++a;
        ++b;
    }
    if (*a == '\0')
        return *b != '\0' && b[1] == '\0'; // one byte more in b
    if (*b == '\0')
        return a[1] == '\0'; // one byte more in a
    // At the first difference one edit must make the rests equal.
    return text_equal_folded(a + 1, b + 1) || text_equal_folded(a + 1, b) || text_equal_folded(a, b + 1) ||
           (letter_lower(a[0]) == letter_lower(b[1]) && letter_lower(a[1]) == letter_lower(b[0]) && text_equal_folded(a + 2, b + 2));
}
