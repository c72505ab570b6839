// The trace of the setting lines of applying sections: what each does to
// its field, or who set the field before it.
#ifndef VORN_TRACE_HPP
#define VORN_TRACE_HPP

#include "vorncfg/lint/findings.hpp"
#include "vorncfg/lint/line_words.hpp"

// What each entry of the keyword table sets, as the trace names it, at
// the entry's place: "the host" for Hostname, "-p" for Port and so on.
extern const char* const TRACED_FIELDS[KEYWORD_TABLE_ROOM];

// Before the first file: every field a setting line can no longer set was
// set by the command line.
void start_trace();

// A setting line of an applying section of `file`; told before the reader
// applies it. Lines of keywords the table does not hold are not traced.
void trace_setting(const char* file, long line, const line_words& words);

#endif
