// Keywords that are not our own: those of OpenSSH, a few of which change
// where a connection goes or what a section holds, and those of nobody.
#include "common/bytes.hpp"
#include "config/host_pattern.hpp"
#include "config/reader.hpp"
#include "vorncfg/lint/parts.hpp"
#include "vorncfg/openssh/values.hpp"
#include "vorncfg/report/report.hpp"

PACKED_TEXT(THROUGH, " connect through ");
PACKED_TEXT(INCLUDE, "Include is not supported: ");
PACKED_TEXT(NOT_READ, " is not read");
PACKED_TEXT(SET_TERM, "SetEnv is not used; for the terminal type write 'Term ");
PACKED_TEXT(SEND_TERM, "SendEnv is not used; the terminal type is set with 'Term'");
PACKED_TEXT(MATCH_IN_SECTION, "Match is not read: the lines below it stay under 'Host ");
PACKED_TEXT(OF_LINE, "' of line ");
PACKED_TEXT(MATCH_BEFORE_HOST, "Match is not read: the lines below it come before the first Host "
                               "and never apply");
PACKED_TEXT(OPENSSH_HOST, "OpenSSH reads a Host line here, this format does not");
PACKED_TEXT(MAY_APPLY, "; OpenSSH may apply them here");
PACKED_TEXT(UNKNOWN_KEYWORD, "unknown keyword ");
PACKED_TEXT(THE_LINE_IS_IGNORED, ": the line is ignored");
PACKED_TEXT(DID_YOU_MEAN, ": did you mean ");
PACKED_TEXT(OPENSSHS, "OpenSSH's ");
PACKED_TEXT(NOT_USED, ": not used by vornd386 (");
static const char NOT_USED_END[] = ")";
static const char TERM_VARIABLE[] = "TERM";

// The places in OpenSSH's table of the keywords told of here.
static constexpr int IGNORE_UNKNOWN = openssh_place("IgnoreUnknown");
static constexpr int HOST = openssh_place("Host");
static constexpr int MATCH = openssh_place("Match");
static constexpr int PROXY_JUMP = openssh_place("ProxyJump");
static constexpr int PROXY_COMMAND = openssh_place("ProxyCommand");
static constexpr int INCLUDE_FILE = openssh_place("Include");
static constexpr int SET_ENV = openssh_place("SetEnv");
static constexpr int SEND_ENV = openssh_place("SendEnv");

// A proxy setting: OpenSSH goes through it unless it is "none".
// "would" where OpenSSH's section applies and nothing it may have read
// before decided; "may" where a Match may apply, or after such a line.
static void check_proxy(const file_findings* state, const char* keyword, const openssh_line& openssh, long line)
{
    report_warning_start(state->file, line);
    int known = state->openssh_applies == 2 && !(state->proxy_decided & PROXY_UNKNOWN);
    report_text(lint.all || known ? "OpenSSH would" : "OpenSSH may");
    report_text(THROUGH);
    report_text(keyword);
    report_text(" ");
    report_quoted(join_arguments(openssh));
    report_text(CONNECTS_DIRECTLY);
    report_end();
}

// SetEnv TERM=... or SendEnv TERM: our Term keyword says it. Returns 1
// when the line sets or sends TERM and was told of.
static bool check_term_variable(const file_findings* state, int index, const openssh_line& openssh, long line)
{
    const char* term = openssh_term_setting(openssh);
    if (index == SET_ENV && term != nullptr) {
        report_note_start(state->file, line);
        report_text(SET_TERM);
        report_config(term);
        report_text("'");
        report_end();
        return 1;
    }
    const char* word = openssh.arguments;
    for (int i = 0; index == SEND_ENV && i < openssh.count; ++i, word = next_argument(word)) {
        if (text_equal(word, TERM_VARIABLE)) {
            lint_note(state, line, SEND_TERM);
            return 1;
        }
    }
    return 0;
}

void check_openssh_setting(file_findings* state, int index, const openssh_line& openssh, long line)
{
    const char* keyword = openssh_keyword_at(index);
    const char* value = openssh.count > 0 ? openssh.arguments : "";
    if (index == IGNORE_UNKNOWN && lint.ignored_unknown[0] == '\0')
        copy_folded(value, lint.ignored_unknown, IGNORED_UNKNOWN_SIZE);
    if (index == HOST) {
        lint_warn(state, line, OPENSSH_HOST);
        return;
    }
    if (index == MATCH) {
        check_match_line(state, line);
        return;
    }
    if (index == PROXY_JUMP || index == PROXY_COMMAND) {
        // The first that applies decides, whichever keyword, "none" too;
        // but after ProxyJump none a ProxyCommand still counts.
        int none = value[0] == '\0' || text_equal_folded(value, "none");
        int decided = state->proxy_decided & (index == PROXY_JUMP ? PROXY_JUMP_DECIDED | PROXY_DECIDED : PROXY_DECIDED);
        if (state->openssh_applies == 2 && !lint.all && !decided)
            state->proxy_decided |= index == PROXY_JUMP && none ? PROXY_JUMP_DECIDED : PROXY_DECIDED;
        else if (state->openssh_applies == 1)
            state->proxy_decided |= PROXY_UNKNOWN;
        if (!none) {
            if (lint.all || (state->openssh_applies && !decided))
                check_proxy(state, keyword, openssh, line);
            return;
        }
    }
    if (index == INCLUDE_FILE) {
        lint_warn(state, line, INCLUDE, value, NOT_READ);
        return;
    }
    if (check_term_variable(state, index, openssh, line))
        return;
    // An old name counts as the keyword it now is.
    int current = openssh_current(index);
    index = current >= 0 ? current : index;
    if (state->unused_first[index] == 0)
        state->unused_first[index] = line;
    if (state->unused_lines[index] != 0xFFFF)
        ++state->unused_lines[index];
}

void check_match_line(const file_findings* state, long line)
{
    report_warning_start(state->file, line);
    if (!state->in_section) {
        report_text(MATCH_BEFORE_HOST);
    } else {
        report_text(MATCH_IN_SECTION);
        report_config(state->section_pattern);
        report_text(OF_LINE);
        report_number(state->section_line);
    }
    if (state->openssh_applies)
        report_text(MAY_APPLY);
    report_end();
}

// The keyword one edit away from `word`: ours (the section keyword among
// them) first, then OpenSSH's; or null.
static const char* near_keyword(const char* word)
{
    const char* candidate = SECTION_KEYWORD;
    for (int i = 0; candidate != nullptr; candidate = keyword_at(i++))
        if (one_edit_apart(word, candidate))
            return candidate;
    for (int i = 0; (candidate = openssh_keyword_at(i)) != nullptr; ++i)
        if (one_edit_apart(word, candidate))
            return candidate;
    return nullptr;
}

void check_unknown_keyword(const file_findings* state, const char* keyword, long line)
{
    // OpenSSH passes over what the first IgnoreUnknown names.
    if (openssh_list_matches(keyword, lint.ignored_unknown))
        return;
    const char* near = near_keyword(keyword);
    report_warning_start(state->file, line);
    report_text(UNKNOWN_KEYWORD);
    report_quoted(keyword);
    packed_text after = THE_LINE_IS_IGNORED;
    if (near != nullptr) {
        report_text(DID_YOU_MEAN);
        report_quoted(near);
        after = PACKED("?");
    }
    report_text(after);
    report_end();
}

void write_unused_notes(file_findings* state)
{
    for (;;) {
        int first = -1;
        for (int i = 0; i < OPENSSH_KEYWORD_COUNT; ++i)
            if (state->unused_first[i] != 0 && (first < 0 || state->unused_first[i] < state->unused_first[first]))
                first = i;
        if (first < 0)
            return;
        report_note_start(state->file, state->unused_first[first]);
        report_text(OPENSSHS);
        report_text(openssh_keyword_at(first));
        report_text(NOT_USED);
        report_count(state->unused_lines[first], "line");
        report_text(NOT_USED_END);
        report_end();
        state->unused_first[first] = 0;
    }
}
