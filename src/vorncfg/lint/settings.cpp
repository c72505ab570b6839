// The checks of a setting line of one of our own keywords: where it never
// applies, where its value is not what it seems, and where OpenSSH would
// take the same line otherwise.
#include "common/bytes.hpp"
#include "config/keyword_table.hpp"
#include "vorncfg/lint/parts.hpp"
#include "vorncfg/report/report.hpp"

PACKED_TEXT(BEFORE_FIRST_HOST, "setting before the first Host line: it never applies");
PACKED_TEXT(THE_VALUE_READS, "the value reads ");
PACKED_TEXT(REST_IGNORED, ", and the rest of the line is ignored");
PACKED_TEXT(QUOTES, "quotes are part of the value here: the value reads ");
PACKED_TEXT(PERCENT, " is taken literally: % tokens are not expanded here");
PACKED_TEXT(NEITHER_YES_NOR_NO, " is neither yes nor no: -P is off for good");
PACKED_TEXT(EXACT_VALUE, "values compare exactly: ");
PACKED_TEXT(TURNS_OFF_WRITE, " turns -P off; write ");
PACKED_EXTERN(TURNS_PRIVILEGED_PORT_OFF, " turns -P off for good");
PACKED_TEXT(REPEATED, " repeated in this section: this line never applies (line ");
PACKED_TEXT(REPEATED_END, " decides it)");
PACKED_TEXT(NEVER_APPLIES, " never applies: the Host * of line ");
PACKED_TEXT(SETS_IT_FIRST, " sets it first (put Host * last)");
PACKED_TEXT(HOSTNAME_REPLACES, "Hostname replaces the one of ");
PACKED_TEXT(LAST_WINS, ": here the last Hostname wins, OpenSSH keeps the first");
static const char LINE[] = "line ";
PACKED_TEXT(EXTRA_WORDS, "words after the value are ignored: ");

// UsePrivilegedPort's value is neither "yes" nor "no".
static void warn_privileged_value(const file_findings* state, const char* value, long line)
{
    const char* meant = text_equal_folded(value, PRIVILEGED_YES)  ? PRIVILEGED_YES
                        : text_equal_folded(value, PRIVILEGED_NO) ? PRIVILEGED_NO
                                                                  : nullptr;
    report_warning_start(state->file, line);
    if (meant != nullptr) {
        report_text(EXACT_VALUE);
        report_quoted(value);
        report_text(TURNS_OFF_WRITE);
        report_quoted(meant);
    } else {
        report_quoted(value);
        report_text(NEITHER_YES_NOR_NO);
    }
    report_end();
}

// A first-wins setting that an earlier line decides: of this section, or
// of a catch-all section before it. Else, when this line decides its
// keyword, it is remembered.
static void check_decided(file_findings* state, int index, long line, int final)
{
    long& deciding = state->deciding_line[index];
    long catch_all = state->catch_all_section[index];
    if (deciding != 0 || catch_all != 0) {
        // The line that decides the keyword, with the words around it.
        packed_text before = REPEATED, after = REPEATED_END;
        long earlier = deciding;
        if (deciding == 0) {
            before = NEVER_APPLIES;
            after = SETS_IT_FIRST;
            earlier = catch_all;
        }
        report_warning_start(state->file, line);
        report_text(keyword_at(index));
        report_text(before);
        report_number(earlier);
        report_text(after);
        report_end();
    } else if (final) {
        deciding = line;
        if (state->section_catch_all) {
            state->catch_all_section[index] = state->section_line;
            state->catch_all_setting[index] = line;
        }
    }
}

static void warn_hostname_replaced(const file_findings* state, const char* file, long earlier, long line)
{
    report_warning_start(state->file, line);
    report_text(HOSTNAME_REPLACES);
    if (text_equal(file, state->file)) {
        report_text(LINE);
    } else {
        report_config(file);
        report_text(":");
    }
    report_number(earlier);
    report_text(LAST_WINS);
    report_end();
}

// Every applying Hostname line replaces the host; OpenSSH keeps the first.
// Host by host, an earlier applying line of either file is replaced; with
// --all, one of this section, or of a catch-all section, or any earlier
// one when this section is a catch-all.
static void check_hostname(file_findings* state, long line)
{
    // The converter writes its Hostname lines in the order in which the
    // last that applies wins.
    if (state->converted)
        return;
    if (!lint.all) {
        if (lint.hostname_file != nullptr)
            warn_hostname_replaced(state, lint.hostname_file, lint.hostname_line, line);
        lint.hostname_file = state->file;
        lint.hostname_line = line;
        return;
    }
    if (state->hostname_line != 0 && (state->hostname_section == state->section_line ||
                                      state->hostname_catch_all || state->section_catch_all))
        warn_hostname_replaced(state, state->file, state->hostname_line, line);
    state->hostname_line = line;
    state->hostname_section = state->section_line;
    state->hostname_catch_all = state->section_catch_all;
}

// What the value holds that it plainly does not mean. Returns 1 when the
// line was told of and nothing more needs saying.
static bool check_value(const file_findings* state, const line_words& words, long line)
{
    // The converter writes each value as OpenSSH reads it: its quotes, '='
    // and '%' (OpenSSH's %%) are meant.
    if (state->converted)
        return 0;
    packed_text rest_tail = words.rest[0] != '\0' ? REST_IGNORED : NO_TEXT;
    if (words.value[0] == '=') {
        lint_warn_equals(state, line, THE_VALUE_READS, words.value, rest_tail);
        return 1;
    }
    if (holds_byte(words.value, '"')) {
        lint_warn(state, line, QUOTES, words.value, rest_tail);
        return 1;
    }
    const char* percent = text_find_first(words.value, '%');
    if (percent != nullptr && percent[1] != '\0')
        lint_warn(state, line, NO_TEXT, words.value, PERCENT);
    return 0;
}

void check_our_setting(file_findings* state, const line_words& words, long line, const setting_facts& facts)
{
    if (!state->in_section) {
        if (!state->marked_section)
            lint_warn(state, line, BEFORE_FIRST_HOST);
        return;
    }
    if (check_value(state, words, line))
        return;
    if (!facts.valid)
        warn_privileged_value(state, words.value, line);
    if (KEYWORD_TABLE[facts.index].rule == REPLACE_HOST)
        check_hostname(state, line);
    else
        check_decided(state, facts.index, line, facts.final);
    if (words.rest[0] != '\0' && words.rest[0] != '#')
        lint_warn(state, line, EXTRA_WORDS, words.rest);
}
