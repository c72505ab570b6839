// vorncfg: runs the front end's steps up to its echo, tells on standard
// output what each configuration line does and where a line will not do
// what it says, and ends with the front end's own Command: line or its
// refusal.
#ifndef VORN_EXPLAINER_HPP
#define VORN_EXPLAINER_HPP

// Exit statuses.
const int EXPLAIN_CLEAN = 0;     // no warning (notes may have been written)
const int EXPLAIN_FINDINGS = 1;  // at least one warning
const int EXPLAIN_REFUSED = 2;   // the front end would refuse the command line
const int EXPLAIN_UNWRITTEN = 2; // the report could not be written whole

// How vorncfg looks at the files.
struct explain_options {
    bool verbose; // the whole trace: Host lines that do not match too
    bool all;     // every line of both files checked as if its section applied
};

// Explains the run the front end would make with these arguments (the
// front end's own, argv[0] its program path); launches nothing. Returns
// one of the statuses above but EXPLAIN_UNWRITTEN.
int explain_command_line(int argc, char** argv, explain_options options);

// vorncfg's whole run: its own options first (--help, /?, --version, -v,
// --all), then the front end's command line. Returns one of the statuses
// above.
int run_explainer(int argc, char** argv);

// The start of vorncfg's usage line, the first line of its help, which
// also stands in for the front end's own: the front end's usage from
// USAGE_OPERANDS on ends it.
extern const char VORNCFG_USAGE[];

#endif
