// What the files of the findings share: the checks of each kind of line
// and the small helpers they use.
#ifndef VORN_FINDING_PARTS_HPP
#define VORN_FINDING_PARTS_HPP

#include <cstdint>

#include "config/keywords.hpp"
#include "vorncfg/lint/findings.hpp"
#include "vorncfg/openssh/values.hpp"
#include "vorncfg/report/packed.hpp"

const int IGNORED_UNKNOWN_SIZE = 128;

// The lint's state for the whole run, across both files (each file's own
// is its file_findings).
struct lint_run {
    std::uint8_t all;          // every line checked as if its section applied
    const char* hostname_file; // the last applying Hostname line (host by host), or null
    long hostname_line;
    // The first IgnoreUnknown value (OpenSSH keeps the first), A-Z folded:
    // unknown keywords it names are what OpenSSH passes over too.
    char ignored_unknown[IGNORED_UNKNOWN_SIZE];
};
extern lint_run lint;

// One warning / note: `text`, then `quoted` in quotes unless it is null,
// then `tail`. (The text alone has functions of its own: a call of fewer
// arguments is shorter.)
void lint_warn(const file_findings* state, long line, packed_text text, const char* quoted,
               packed_text tail = NO_TEXT);
void lint_warn(const file_findings* state, long line, packed_text text);
void lint_note(const file_findings* state, long line, packed_text text);

// 1 when `text` holds `byte`.
bool holds_byte(const char* text, char byte);

// The warning for a '=' meant to separate keyword and value: "'=' does not
// separate ...", then `reading`, `quoted` in quotes and `tail`.
void lint_warn_equals(const file_findings* state, long line, packed_text reading, const char* quoted,
                      packed_text tail = NO_TEXT);

// The faults of the line as read (when `in_scope`: it concerns the host),
// and how the file ended after it.
void check_line_faults(const file_findings* state, const line_facts& facts, int in_scope);
void check_file_end(const file_findings* state, const line_facts& facts);

// A setting line of one of our keywords (facts.index >= 0).
void check_our_setting(file_findings* state, const line_words& words, long line, const setting_facts& facts);

// A line of an OpenSSH keyword we do not use, at table place `index`, as
// OpenSSH reads it.
void check_openssh_setting(file_findings* state, int index, const openssh_line& openssh, long line);

// Follows OpenSSH's own sections: whether its Host or Match line applies
// to the host (a Match may apply: see openssh_match_may_apply; so may the
// section after a line OpenSSH reads otherwise, `cut`: 1 a line cut
// short, 2 a line with a CR inside).
void follow_openssh_sections(file_findings* state, const line_words& words, int cut);

// A Match line: where the lines below it go. Checked in every section.
// Below one that OpenSSH may apply to the host, the lines are checked too.
void check_match_line(const file_findings* state, long line);

// A keyword known to nobody, unless an IgnoreUnknown line before it
// names it.
void check_unknown_keyword(const file_findings* state, const char* keyword, long line);

// The notes kept for the end of the file, in the order of their lines.
void write_unused_notes(file_findings* state);

#endif
