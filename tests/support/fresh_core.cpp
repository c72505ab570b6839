// Fresh state for tests of the core over the fake platform: the platform's
// records, files and heap, the connection settings, the option scanner and
// the regular-expression engine.
#include "launcher/options.hpp"
#include "launcher/settings.hpp"
#include "regex/regex.hpp"
#include "support/fake_platform.hpp"
#include "support/fresh_state.hpp"

void reset_process_state()
{
    fake::reset();
    reset_connection_settings();
    reset_option_scanner();
    reset_regex_engine();
}
