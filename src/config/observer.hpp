// What the configuration reader decides, told as it is decided; whether
// a setting line applies, facts_of_setting (keywords.hpp) tells before it
// is applied. The core only calls these; each program links one
// implementation, chosen by the build: the front end's no_observer.cpp, which
// tells nothing, or the explainer's. Each is called at the one place its
// decision is made.
//
// For each file, in this order: observe_config_file, once. If the file
// was opened, then for each line read, in file order: observe_line_cut,
// once for each run of the line's bytes that the reader takes (a line
// split across blocks has more than one); observe_line_read; and, when the
// line is a section line, observe_section. Lines passed over unread (only
// where observe_config_file returned 0) are told nothing.
#ifndef VORN_OBSERVER_HPP
#define VORN_OBSERVER_HPP

struct config_stream;
struct platform_file;

// A configuration file named `name` was opened as `file`, or skipped as
// missing or not a regular file (`file` null): then, right away,
// platform_why_not_opened(name) tells why (asked by the observer that
// wants to know, so that the front end links none of it). Returns 1 when
// every line of the file must be read and observed, 0 when lines outside
// an applying section may be passed over unread.
int observe_config_file(const char* name, const platform_file* file);

// The bytes [rest, end) of the line being read found the line buffer full
// and are dropped; a CR among them would have been dropped anyway. Told
// more than once for one line, and of no bytes (rest == end) when all fit.
void observe_line_cut(const unsigned char* rest, const unsigned char* end);

// A line was read into [line, end), terminated at `end`; a zero byte
// before `end` belongs to the line as read. After the last line of the file
// stream->ended tells how the file ended.
void observe_line_read(const config_stream* stream, const char* line, const char* end);

// The Host line just read opens a section that applies (1) or not (0).
void observe_section(int matches);

#endif
