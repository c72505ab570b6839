// The checks of a Host line: what its pattern is taken for, and where
// OpenSSH would decide otherwise whether the section applies.
#include "common/bytes.hpp"
#include "config/host_pattern.hpp"
#include "config/reader.hpp"
#include "vorncfg/lint/parts.hpp"
#include "vorncfg/openssh/values.hpp"
#include "vorncfg/report/report.hpp"

PACKED_TEXT(THE_PATTERN_READS, "the pattern reads ");
PACKED_TEXT(QUOTES, "quotes are part of the pattern here: it reads ");
PACKED_TEXT(NEGATED_PATTERN, "a pattern beginning with '!' is taken literally, not as a negation");
PACKED_TEXT(EXTRA_PATTERN, "only the first pattern is used: ");
PACKED_TEXT(IS_IGNORED, " is ignored");
PACKED_TEXT(COMPARE_EXACTLY, "patterns compare exactly: ");
PACKED_TEXT(FOLDED_WOULD, ", though it would with the case folded");

// 1 for a pattern of nothing but '*': it matches every host.
static bool is_catch_all(const char* pattern)
{
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

static void start_section(file_findings* state, const char* pattern, long line)
{
    state->in_section = 1;
    state->section_line = line;
    state->section_catch_all = is_catch_all(pattern);
    std::size_t kept = text_length(pattern);
    if (kept > SHOWN_PATTERN_SIZE - 1)
        kept = SHOWN_PATTERN_SIZE - 1;
    bytes_copy(state->section_pattern, pattern, kept);
    state->section_pattern[kept] = '\0';
    state->marked_section = 0;
    for (long& deciding : state->deciding_line)
        deciding = 0;
}

// 1 when the host and the pattern match once A-Z are folded, though they
// do not as they stand.
static bool matches_folded(const char* host, const char* pattern)
{
    char folded_host[CONFIG_LINE_SIZE];
    char folded_pattern[CONFIG_LINE_SIZE];
    int changed = copy_folded(host, folded_host, CONFIG_LINE_SIZE);
    changed |= copy_folded(pattern, folded_pattern, CONFIG_LINE_SIZE);
    return changed && text_length(host) < static_cast<std::size_t>(CONFIG_LINE_SIZE) &&
           host_matches_pattern(folded_host, folded_pattern);
}

// The patterns past the first and a first one beginning with '!': told
// where OpenSSH would decide otherwise for this host, or always with --all.
static void check_pattern_list(const file_findings* state, const line_words& words, long line,
                               const char* host, int matches)
{
    const openssh_line& openssh = words.openssh;
    int more = openssh.count > 1;
    int negated = words.value[0] == '!';
    if (!more && !negated)
        return;
    if (!lint.all && openssh_patterns_match(host, openssh.arguments, openssh.count) == matches)
        return;
    if (negated)
        lint_warn(state, line, NEGATED_PATTERN);
    if (more)
        lint_warn(state, line, EXTRA_PATTERN, words.rest, IS_IGNORED);
}

void check_host_line(file_findings* state, const line_words& words, const line_facts& facts, const char* host,
                     int matches)
{
    if (state->utf16)
        return;
    follow_openssh_sections(state, words, facts.cut | facts.cr_inside << 1);
    start_section(state, words.value, facts.number);
    check_line_faults(state, facts, 1);
    long line = facts.number;
    if (words.value[0] == '=') {
        lint_warn_equals(state, line, THE_PATTERN_READS, words.value);
    } else if (holds_byte(words.value, '"')) {
        lint_warn(state, line, QUOTES, words.value);
    } else {
        // Of a line with a CR inside, OpenSSH's patterns are not the ones read.
        if (!facts.cr_inside)
            check_pattern_list(state, words, line, host, matches);
        if (!matches && matches_folded(host, words.value)) {
            report_warning_start(state->file, line);
            report_text(COMPARE_EXACTLY);
            report_quoted(words.value);
            report_text(DOES_NOT_MATCH);
            report_quoted(host);
            report_text(FOLDED_WOULD);
            report_end();
        }
    }
    check_file_end(state, facts);
}
