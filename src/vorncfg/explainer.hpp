// vorncfg: runs the front end's steps up to its echo, tells on standard
// output what each configuration line does and every mistake in the two
// files, and ends with the front end's own Command: line.
#ifndef VORN_EXPLAINER_HPP
#define VORN_EXPLAINER_HPP

// Exit statuses.
const int EXPLAIN_CLEAN = 0;    // no finding
const int EXPLAIN_FINDINGS = 1; // at least one finding
const int EXPLAIN_REFUSED = 2;  // the front end would refuse the command line

// Explains the run the front end would make with these arguments; launches
// nothing. Returns one of the statuses above.
int run_explainer(int argc, char** argv);

#endif
