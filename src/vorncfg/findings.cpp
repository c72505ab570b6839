/*
 * Checks configuration lines that are already split into words and writes a warning for each
 * mistake it finds. check_line tells of bytes lost in reading first, then sends the line to the
 * section check or the setting check, and last tells of a file that ended early. What one line
 * means for the next is kept in file_findings: whether a section has begun, and which line of it
 * decided each keyword. So start_file_findings must run before a file's first line, and the lines
 * must come in file order.
 */
#include "vorncfg/findings.hpp"

#include "common/bytes.hpp"
#include "config/keywords.hpp"
#include "config/reader.hpp"
#include "platform/platform.hpp"
#include "vorncfg/report.hpp"

static const char LINE_TOO_LONG[] = "line longer than 255 bytes: the rest of it is ignored";
static const char ZERO_BYTE[] = "zero byte in the line: the rest of the line is ignored";
static const char CTRL_Z_EARLY[] = "Ctrl-Z before the end of the file: the rest of the file is ignored";
static const char READ_ERROR[] = "read error: this line and the rest of the file are not read";
static const char ONE_WORD[] = "a setting needs a keyword and a value: this line of one word is ignored";
static const char HOST_WITHOUT_PATTERN[] = "Host without a pattern: the line is ignored";
static const char NEGATED_PATTERN[] = "a pattern beginning with '!' is taken literally, not as a negation";
// A text that ends in a space is the front part of a message: the quoted word follows it, then the
// tail.
static const char EXTRA_PATTERN[] = "only the first pattern is used: ";
static const char IS_IGNORED[] = " is ignored";
static const char EXTRA_WORDS[] = "words after the value are ignored: ";
static const char UNKNOWN_KEYWORD[] = "unknown keyword ";
static const char THE_LINE_IS_IGNORED[] = ": the line is ignored";
static const char DID_YOU_MEAN[] = " (did you mean ";
static const char DID_YOU_MEAN_END[] = "?)";
static const char BEFORE_FIRST_HOST[] = "setting before the first Host line: it never applies";
static const char BAD_PRIVILEGED_VALUE[] = "UsePrivilegedPort takes yes or no: ";
// The extern declaration in the header gives this const array external linkage, so the trace can
// use it too. It begins with a space because it follows a quoted value here and a bare colon
// there.
const char TURNS_PRIVILEGED_PORT_OFF[] = " turns -P off for good";
static const char REPEATED[] = " repeated in this section: this line never applies (line ";
static const char REPEATED_END[] = " decides it)";

void start_file_findings(file_findings* state, const char* file)
{
    // Only the pointer is kept, so the name must stay valid while the file's lines are checked.
    state->file = file;
    state->in_section = 0;
    start_section_findings(state);
}

void start_section_findings(file_findings* state)
{
    // Zero can stand for "not decided" because the lines of a file are counted from 1.
    for (long& line : state->deciding_line)
        line = 0;
}

static char fold(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

int one_edit_apart(const char* a, const char* b)
{
    // Testing the end of `a` is enough: if `b` ends first, its zero byte differs from the byte in
    // `a` and the loop stops.
    while (*a != '\0' && fold(*a) == fold(*b)) {
        ++a;
        ++b;
    }
    // Equal texts reach this point with both at their end, and give 0.
    if (*a == '\0')
        return *b != '\0' && b[1] == '\0'; // one byte more in b
    // Past this test both texts have a byte left. "Porrt" and "Port" differ at "rt" and "t", and
    // dropping one byte of the first makes them equal. "Prot" and "Port" differ at "rot" and
    // "ort", where the swap test holds and "t" is left in both.
    if (*b == '\0')
        return a[1] == '\0'; // one byte more in a
    // At the first difference one edit must make the rests equal.
    return text_equal_folded(a + 1, b + 1) || text_equal_folded(a + 1, b) || text_equal_folded(a, b + 1) ||
           (fold(a[0]) == fold(b[1]) && fold(a[1]) == fold(b[0]) && text_equal_folded(a + 2, b + 2));
}

// The known keyword (the section keyword among them) one edit away from
// `word`, or null.
static const char* near_keyword(const char* word)
{
    const char* candidate = SECTION_KEYWORD;
    // The section keyword is tried before the step first runs, so the table is still read from
    // index 0. The first near keyword in table order wins.
    for (int i = 0; candidate != nullptr; candidate = keyword_at(i++))
        if (one_edit_apart(word, candidate))
            return candidate;
    return nullptr;
}

// One finding: `text`, then `quoted` in quotes unless it is null, then `tail`.
static void warn(const file_findings* state, long line, const char* text, const char* quoted = nullptr,
                 const char* tail = "")
{
    // Starting the warning also counts it.
    report_warning_start(state->file, line);
    report_text(text);
    if (quoted != nullptr)
        report_quoted(quoted);
    report_text(tail);
    report_end();
}

// What follows the value, unless it is nothing or a comment.
static const char* extra_words(const line_words& words)
{
    // A '#' matters only as the first byte: after `Port 22`, the rest `# x` gives null, but `x #
    // y` is reported whole.
    return words.rest[0] != '\0' && words.rest[0] != '#' ? words.rest : nullptr;
}

static void check_section_line(file_findings* state, const line_words& words, long line)
{
    // This returns before the state is touched, so the section above goes on and keeps its
    // deciding lines.
    if (words.count < 2) {
        warn(state, line, HOST_WITHOUT_PATTERN);
        return;
    }
    state->in_section = 1;
    // The same keyword may be set again under another Host line without being a repeat.
    start_section_findings(state);
    if (words.value[0] == '!')
        warn(state, line, NEGATED_PATTERN);
    if (extra_words(words) != nullptr)
        warn(state, line, EXTRA_PATTERN, words.rest, IS_IGNORED);
}

static void check_setting_line(file_findings* state, const line_words& words, long line)
{
    if (words.count < 2) {
        warn(state, line, ONE_WORD);
        return;
    }
    setting_facts facts = facts_of_setting(words.keyword, words.value);
    if (facts.index < 0) {
        const char* near = near_keyword(words.keyword);
        // Written piece by piece because warn has room for one quoted word, and this may need two:
        // unknown keyword 'Prot': the line is ignored (did you mean 'Port'?).
        report_warning_start(state->file, line);
        report_text(UNKNOWN_KEYWORD);
        report_quoted(words.keyword);
        report_text(THE_LINE_IS_IGNORED);
        if (near != nullptr) {
            report_text(DID_YOU_MEAN);
            report_quoted(near);
            report_text(DID_YOU_MEAN_END);
        }
        report_end();
        return;
    }
    // The checks below still run, but a line outside a section is never noted as deciding.
    if (!state->in_section)
        warn(state, line, BEFORE_FIRST_HOST);
    if (!facts.valid)
        warn(state, line, BAD_PRIVILEGED_VALUE, words.value, TURNS_PRIVILEGED_PORT_OFF);
    long& deciding = state->deciding_line[facts.index];
    if (state->in_section && deciding != 0) {
        report_warning_start(state->file, line);
        report_text(keyword_at(facts.index));
        report_text(REPEATED);
        report_number(deciding);
        report_text(REPEATED_END);
        report_end();
    } else if (state->in_section && facts.final) {
        // A setting that is not final leaves its field to a later line. Noting it here would
        // report that later line as a useless repeat.
        deciding = line;
    }
    if (extra_words(words) != nullptr)
        warn(state, line, EXTRA_WORDS, words.rest);
}

void check_line(file_findings* state, const line_words& words, const line_facts& facts)
{
    // Lost bytes are told of even when what remains is blank or a comment.
    if (facts.cut)
        warn(state, facts.number, LINE_TOO_LONG);
    if (facts.zero_byte)
        warn(state, facts.number, ZERO_BYTE);
    if (words.count > 0) {
        if (words.opens_section)
            check_section_line(state, words, facts.number);
        else
            check_setting_line(state, words, facts.number);
    }
    if (facts.end == PLATFORM_READ_CUT)
        warn(state, facts.number, CTRL_Z_EARLY);
    else if (facts.end == PLATFORM_READ_ERROR)
        warn(state, facts.number, READ_ERROR);
}
