// Each test of an in-process test binary starts on fresh process-wide
// state, whatever ran before it and in whatever order: the binary's main
// (isolated_main.cpp) calls reset_process_state() before every test,
// before the test's fixture is made.
#ifndef VORN_FRESH_STATE_HPP
#define VORN_FRESH_STATE_HPP

// Puts back every piece of process-wide state that the code linked into
// this binary keeps. Each binary that links isolated_main.cpp links
// exactly one definition: the one for the code it tests.
void reset_process_state();

#endif
