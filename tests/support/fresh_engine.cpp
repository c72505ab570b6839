// Fresh state for tests of the regular-expression engine alone.
#include "regex/regex.hpp"
#include "support/fresh_state.hpp"

void reset_process_state()
{
    reset_regex_engine();
}
