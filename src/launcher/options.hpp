// The single-letter option scanner.
//
// Called repeatedly with the same argument vector, it yields one option
// letter per call, '?' for a rejected option (after its diagnostic on
// standard error), and -1 once the options have ended. It never reorders
// arguments and must not be called again after -1.
#ifndef VORN_OPTIONS_HPP
#define VORN_OPTIONS_HPP

#include <cstdint>

extern std::int16_t opt_index;  // next argument to examine
extern const char* opt_place;   // next character inside the current option argument
extern const char* opt_arg;     // argument of the option just returned, or null
extern std::int16_t opt_char;   // last option character examined, 0 to 255

// The accepted letters; a letter followed by ':' takes an argument.
extern const char OPTION_STRING[];

std::int16_t next_option(int argc, char* const* argv, const char* option_string);

// Puts the scanner back to its starting state (for tests).
void reset_option_scanner();

#endif
