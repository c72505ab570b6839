// The mistakes a configuration line can hold that the reader passes over
// without a word, found for every line of a file whatever the host.
#ifndef VORN_FINDINGS_HPP
#define VORN_FINDINGS_HPP

#include "vorncfg/line_words.hpp"

const int MAX_KEYWORDS = 16; // room for the keyword table's entries

// What the findings of a file depend on, from its first line on.
struct file_findings {
    const char* file;
    int in_section;                // a Host line with a pattern has been read
    long deciding_line[MAX_KEYWORDS]; // per keyword: the line of this section that decided it, or 0
};

void start_file_findings(file_findings* state, const char* file);

// A Host line with a pattern starts a section: no keyword is decided in it.
void start_section_findings(file_findings* state);

// The text the trace and the findings share.
extern const char TURNS_PRIVILEGED_PORT_OFF[];

// What the reader told of one line besides its text.
struct line_facts {
    long number;
    int cut;          // bytes past the line buffer were dropped
    int zero_byte;    // a zero byte ended the text early
    int end;          // 0, or how the file ended after this line (a platform_read_result)
};

// Writes every finding of the line and updates `state`.
void check_line(file_findings* state, const line_words& words, const line_facts& facts);

// 1 when `a` becomes `b` (A-Z folded) by one inserted, dropped or changed
// byte, or by swapping two neighbours; 0 otherwise, equal texts included.
int one_edit_apart(const char* a, const char* b);

#endif
