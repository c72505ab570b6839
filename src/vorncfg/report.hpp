// The explainer's output: trace lines "FILE:LINE: ..." and findings
// "FILE:LINE: warning: ...", all on standard output.
#ifndef VORN_REPORT_HPP
#define VORN_REPORT_HPP

// Writes texts on standard output.
void report_text(const char* text);

// Writes a line number in decimal.
void report_number(long number);

// Starts a line for `line` of `file` ("FILE:LINE: "); a line number of 0
// leaves out the number and its colon ("FILE: ").
void report_start(const char* file, long line);

// Starts a finding ("FILE:LINE: warning: ") and counts it.
void report_warning_start(const char* file, long line);

// Writes `text` in single quotes.
void report_quoted(const char* text);

// Ends the line.
void report_end();

// Findings counted since reset_report().
long report_findings();

// Counts `count` findings made elsewhere (option diagnostics).
void report_add_findings(long count);

void reset_report();

#endif
