// The findings of a configuration file: where a line will not do what it
// plainly says, or what the same line does for OpenSSH (warnings), and
// what the reader should know although nothing goes wrong (notes).
#ifndef VORN_FINDINGS_HPP
#define VORN_FINDINGS_HPP

#include <cstdint>

#include "config/reader.hpp"
#include "vorncfg/lint/line_words.hpp"
#include "vorncfg/openssh/keywords.hpp"
#include "vorncfg/report/packed.hpp"

// Room for each entry of the keyword table (KEYWORD_TABLE, KEYWORD_COUNT
// entries, 7 today): the lint's and the trace's per-keyword arrays are
// indexed by the table's places. A unit test holds the table to it.
const int KEYWORD_TABLE_ROOM = 8;
const int SHOWN_PATTERN_SIZE = 48; // bytes of a section's pattern kept to name it

// What the findings of a file depend on, from its first line on.
// OpenSSH keeps the first ProxyJump or ProxyCommand that applies, "none"
// too, for both keywords; only ProxyJump none leaves a later ProxyCommand
// its say.
const int PROXY_DECIDED = 1;      // neither keyword counts any more
const int PROXY_JUMP_DECIDED = 2; // ProxyJump none: a ProxyCommand still counts
const int PROXY_UNKNOWN = 4;      // a line OpenSSH may have read (under a Match the connection
                                  // decides, or in an included file) may have decided either

struct file_findings {
    const char* file;
    const char* host;     // the host the file is read for
    std::uint8_t in_section;       // a Host line with a pattern has been read
    long section_line;    // the last such line
    std::uint8_t section_catch_all; // its pattern matches every host
    char section_pattern[SHOWN_PATTERN_SIZE];
    std::uint8_t marked_section;   // the first line is a Host line behind a byte-order mark and no
                          // Host line has followed: its lines are told of once, on line 1
    std::uint8_t utf16;            // the file is UTF-16 text: told once, nothing more
    std::uint8_t openssh_applies;  // OpenSSH's own section (Host or Match): 2 applies to the host, 1 may, 0 not
    std::uint8_t renamed;          // OpenSSH's HostName: 0 none yet, 1 `name` holds it, 2 one not known here
                                   // (an Include OpenSSH reads may hold one)
    char name[CONFIG_LINE_SIZE]; // the host as OpenSSH's HostName made it (Match host tests it)
    std::uint8_t converted;        // the file is the converter's output
    std::uint8_t proxy_decided;    // which of ProxyJump and ProxyCommand OpenSSH has decided: PROXY_*
    long deciding_line[KEYWORD_TABLE_ROOM];     // per keyword: the line of this section that
                                                // decided it, or 0
    long catch_all_section[KEYWORD_TABLE_ROOM]; // per keyword: the Host line of the catch-all section
                                          // that decided it first in this file, or 0
    long catch_all_setting[KEYWORD_TABLE_ROOM]; // and the line that did
    long hostname_line;    // the last Hostname line of this file that --all checked, or 0
    long hostname_section; // the Host line of its section
    std::uint8_t hostname_catch_all;
    long unused_first[OPENSSH_KEYWORD_COUNT]; // per OpenSSH keyword we do not use: first line, or 0
    std::uint16_t unused_lines[OPENSSH_KEYWORD_COUNT]; // and how many lines (at most 65535 counted)
    long warnings_before, notes_before;       // the report's counts when the file began
};

// Starts a run: with `all` every line of every file is checked as if its
// section applied (the file-wide lint); else only what concerns the host.
void start_findings(int all);

void start_file_findings(file_findings* state, const char* file, const char* host);

// What the reader told of one line besides its text.
struct line_facts {
    long number;
    std::uint8_t cut;       // bytes past the line buffer were dropped
    std::uint8_t zero_byte; // a zero byte ended the text early
    std::int8_t end;        // 0, or how the file ended after this line (a platform_read_result)
    std::uint8_t applies;   // the line stands in a section that applies to the host
    const char* raw;  // the line as read, zero bytes included
    const char* raw_end;
    std::uint8_t cr_inside; // a CR stood before its end: OpenSSH reads the line otherwise
};

// Writes every finding of a line that is not a Host line with a pattern.
void check_line(file_findings* state, const line_words& words, const line_facts& facts);

// Writes every finding of a Host line with a pattern, which the reader
// found to match `host` or not, and starts its section.
void check_host_line(file_findings* state, const line_words& words, const line_facts& facts, const char* host,
                     int matches);

// Writes the notes kept for the end of the file and its summary line.
void finish_file_findings(file_findings* state);

// The text the trace and the findings share.
extern const packed_text TURNS_PRIVILEGED_PORT_OFF;

// 1 when `a` becomes `b` (A-Z folded) by one inserted, dropped or changed
// byte, or by swapping two neighbours; 0 otherwise, equal texts included.
bool one_edit_apart(const char* a, const char* b);

#endif
