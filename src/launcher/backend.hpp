// The backend's command line: built from connection_settings and the
// command arguments, echoed on standard output, and launched.
#ifndef VORN_BACKEND_HPP
#define VORN_BACKEND_HPP

extern const char BACKEND_PROGRAM[];

const int BACKEND_ARGV_SLOTS = 32; // at most 31 entries and the null pointer

extern const char* backend_argv[BACKEND_ARGV_SLOTS];

// Fills backend_argv from connection_settings and the command arguments.
// Returns 1 when every command argument found a slot, 0 when some had to
// be left out (the vector then holds the first 31 entries).
int build_backend_argv(int count, char* const* arguments);

// Writes "Command:" and " entry" for each entry, then a newline, on
// standard output.
void print_command(const char* const* argv);

// Tells why the backend does not run: its launch failed, or the command
// line was refused before it (too many arguments, or a command too long).
// Writes "vornd386: ", the platform's text for `code` and a newline on
// standard error.
void report_backend_not_run(int code);

// Flushes both streams and replaces the process with the backend. Returns
// only when the launch failed, after reporting it.
void launch_backend(const char* const* argv);

#endif
