// Where the core's diagnostics go, written a piece at a time, each line
// ended by "\n": the front end puts them on standard error, vorncfg makes
// them lines of its report. The core only calls these; each program links
// one implementation with its observer (config/observer.hpp), chosen by
// the build.
#ifndef VORN_DIAGNOSTICS_HPP
#define VORN_DIAGNOSTICS_HPP

void write_diagnostic(const char* text);
void write_diagnostic_byte(unsigned char byte);

// Diagnostics a program may word its own way, named by the code that
// writes them.
enum diagnostic_name {
    DIAGNOSTIC_USAGE, // the usage line
};

// Writes the diagnostic `name`, which the core words as `text`: the front
// end writes `text`, vorncfg its own wording.
void write_named_diagnostic(diagnostic_name name, const char* text);

#endif
