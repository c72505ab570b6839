// Which lines a finding concerns, what is wrong with a line as read (its
// length, its bytes, the file's encoding) and the summary of each file;
// the keywords' own checks are in the files beside this one.
#include "vorncfg/lint/findings.hpp"

#include "common/bytes.hpp"
#include "config/reader.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert/convert.hpp"
#include "vorncfg/lint/parts.hpp"
#include "vorncfg/report/report.hpp"

PACKED_TEXT(LINE_TOO_LONG, "line longer than 255 bytes: the rest of it is ignored");
PACKED_TEXT(ZERO_BYTE, "zero byte in the line: the rest of the line is ignored");
PACKED_TEXT(CTRL_Z_EARLY, "Ctrl-Z before the end of the file: the rest of the file is ignored");
PACKED_TEXT(READ_ERROR, "read error: this line and the rest of the file are not read");
PACKED_TEXT(ONE_WORD, "a setting needs a keyword and a value: this line of one word is ignored");
PACKED_TEXT(HOST_WITHOUT_PATTERN, "Host without a pattern: the line is ignored");
PACKED_TEXT(ONE_WORD_IGNORED, " is one word, and the line is ignored");
PACKED_TEXT(BYTE_ORDER_MARK, "the file begins with a UTF-8 byte-order mark: line 1 reads ");
PACKED_TEXT(MARKED_HOST, ", not Host; the lines up to the next Host never apply");
PACKED_TEXT(UTF16, "the file is UTF-16 text: no line of it is read; save it as ASCII");
static const char SUMMARY_AND[] = ", ";

void start_findings(int all)
{
    lint.all = all;
    lint.hostname_file = nullptr;
    lint.hostname_line = 0;
    lint.ignored_unknown[0] = '\0';
}

void start_file_findings(file_findings* state, const char* file, const char* host)
{
    *state = {};
    state->file = file;
    state->host = host;
    state->openssh_applies = 2;
    state->warnings_before = report_warnings();
    state->notes_before = report_notes();
}

// Line 1 tells the file's encoding. Returns 1 when it is one no line of
// which can be read as meant: then nothing else of the file is told.
static bool check_encoding(file_findings* state, const line_words& words, const line_facts& facts)
{
    if (facts.number != 1)
        return state->utf16;
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(facts.raw);
    long length = facts.raw_end - facts.raw;
    int wide_mark = length >= 2 && ((raw[0] == 0xFF && raw[1] == 0xFE) || (raw[0] == 0xFE && raw[1] == 0xFF));
    if (facts.zero_byte && (wide_mark || raw[0] == 0 || (length >= 2 && raw[1] == 0))) {
        state->utf16 = 1;
        lint_warn(state, 1, UTF16);
        return 1;
    }
    if (length < 3 || raw[0] != 0xEF || raw[1] != 0xBB || raw[2] != 0xBF)
        return 0;
    // Past the mark, would the line open a section? The mark's bytes are
    // no white space: they begin the first word, or are all of it.
    int alone = words.keyword[3] == '\0';
    const char* keyword = alone ? words.value : words.keyword + 3;
    state->marked_section = words.count == 2 && (!alone || words.rest[0] != '\0') &&
                            text_equal_folded(keyword, SECTION_KEYWORD);
    report_warning_start(state->file, 1);
    report_text(BYTE_ORDER_MARK);
    report_quoted(words.keyword);
    if (state->marked_section)
        report_text(MARKED_HOST);
    report_end();
    return 1;
}

// A line whose first word holds a '=': "Port=22", "Port= 22". Returns 1
// when told of here.
static bool check_keyword_equals(file_findings* state, const line_words& words, long line)
{
    const char* stem = words.openssh.keyword; // OpenSSH's keyword ends at the '='
    if (!holds_byte(words.keyword, '='))
        return 0;
    int openssh = openssh_keyword_index(stem);
    if (facts_of_setting(stem, "").index >= 0 || text_equal_folded(stem, SECTION_KEYWORD)) {
        if (words.count == 1)
            lint_warn_equals(state, line, NO_TEXT, words.keyword, ONE_WORD_IGNORED);
        else
            lint_warn_equals(state, line, PACKED("the keyword reads "), words.keyword);
        return 1;
    }
    if (openssh < 0)
        return 0;
    check_openssh_setting(state, openssh, words.openssh, line);
    return 1;
}

// A line that is not a Host line: what its keyword makes of it.
static void check_setting_line(file_findings* state, const line_words& words, long line)
{
    if (check_keyword_equals(state, words, line))
        return;
    if (text_equal_folded(words.keyword, "Match")) {
        check_match_line(state, line);
        return;
    }
    if (words.count < 2) {
        lint_warn(state, line, ONE_WORD);
        return;
    }
    setting_facts facts = facts_of_setting(words.keyword, words.value);
    if (facts.index >= 0) {
        check_our_setting(state, words, line, facts);
        return;
    }
    // OpenSSH's keyword, which a quote may set apart from ours.
    int openssh = openssh_keyword_index(words.openssh.keyword != nullptr ? words.openssh.keyword : words.keyword);
    if (openssh >= 0)
        check_openssh_setting(state, openssh, words.openssh, line);
    else
        check_unknown_keyword(state, words.keyword, line);
}

void follow_openssh_sections(file_findings* state, const line_words& words, int cut)
{
    static constexpr int HOST = openssh_place("Host");
    static constexpr int MATCH = openssh_place("Match");
    static constexpr int HOSTNAME = openssh_place("Hostname");
    static constexpr int INCLUDE = openssh_place("Include");
    const openssh_line& line = words.openssh;
    int index = line.keyword != nullptr ? openssh_keyword_index(line.keyword) : -1;
    const char* name = state->renamed == 0 ? state->host : state->renamed == 1 ? state->name : nullptr;
    if (index == HOST)
        state->openssh_applies = 2 * openssh_patterns_match(state->host, line.arguments, line.count);
    else if (index == MATCH)
        state->openssh_applies = openssh_match_may_apply(state->host, name, line.arguments, line.count);
    // Of a line cut short, what OpenSSH reads past the cut is not known; of
    // one with a CR inside, not even its keyword.
    if (cut > 1 || ((index == HOST || index == MATCH) && cut))
        state->openssh_applies = 1;
    if (state->openssh_applies == 0)
        return;
    // The files an Include names are not read here: what they set is not
    // known. OpenSSH keeps the first HostName that applies.
    int include = index == INCLUDE;
    if (include)
        state->proxy_decided |= PROXY_UNKNOWN;
    if ((index == HOSTNAME || include) && state->renamed == 0)
        state->renamed = !include && state->openssh_applies == 2 && line.count == 1 && !cut &&
                                 openssh_expand_hostname(line.arguments, state->host, state->name)
                             ? 1
                             : 2;
}

// 1 when the line concerns the host: it stands in an applying section or
// before the first Host line, or every line is checked.
static bool concerns_host(const file_findings* state, const line_facts& facts)
{
    return lint.all || facts.applies || !state->in_section;
}

// The faults of the line as read; and how the file ended after it.
void check_line_faults(const file_findings* state, const line_facts& facts, int in_scope)
{
    if (!in_scope)
        return;
    if (facts.cut)
        lint_warn(state, facts.number, LINE_TOO_LONG);
    if (facts.zero_byte)
        lint_warn(state, facts.number, ZERO_BYTE);
    if (facts.cr_inside)
        lint_warn(state, facts.number, CR_INSIDE);
}

void check_file_end(const file_findings* state, const line_facts& facts)
{
    if (facts.end == PLATFORM_READ_CUT)
        lint_warn(state, facts.number, CTRL_Z_EARLY);
    else if (facts.end == PLATFORM_READ_ERROR)
        lint_warn(state, facts.number, READ_ERROR);
}

void check_line(file_findings* state, const line_words& words, const line_facts& facts)
{
    state->converted |= facts.number == 1 && text_equal(facts.raw, CONVERTED_HEADER);
    follow_openssh_sections(state, words, facts.cut | facts.cr_inside << 1);
    if (!check_encoding(state, words, facts)) {
        // A Match line matters in any section: it moves the lines below it.
        // Where OpenSSH's section applies to the host and ours does not (a
        // Match above, or a Host line read otherwise), what OpenSSH does with
        // a line of its own keywords matters; ours do nothing there.
        int in_scope = words.opens_section || concerns_host(state, facts) ||
                       (words.count > 0 && (text_equal_folded(words.keyword, "Match") ||
                                            (state->openssh_applies && facts_of_setting(words.keyword, "").index < 0)));
        check_line_faults(state, facts, in_scope);
        if (words.count > 0 && in_scope) {
            if (words.opens_section && words.count == 1)
                lint_warn(state, facts.number, HOST_WITHOUT_PATTERN);
            else
                check_setting_line(state, words, facts.number);
        }
    }
    check_file_end(state, facts);
}

void finish_file_findings(file_findings* state)
{
    write_unused_notes(state);
    report_start(state->file, 0);
    report_count(report_warnings() - state->warnings_before, "warning");
    report_text(SUMMARY_AND);
    report_count(report_notes() - state->notes_before, "note");
    report_end();
}
