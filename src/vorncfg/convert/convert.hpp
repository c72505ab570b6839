// vorncfg --convert FILE: reads FILE as an OpenSSH client configuration
// and writes a Vorn configuration that gives every host the same user,
// port and host name; what cannot be written is a warning.
#ifndef VORN_CONVERT_HPP
#define VORN_CONVERT_HPP

#include "vorncfg/report/packed.hpp"

// Exit statuses.
const int CONVERT_EXACT = 0;      // everything was written
const int CONVERT_WARNED = 1;     // something could not be, and was warned about
const int CONVERT_FAILED = 2;     // a usage error, or the file could not be read

// The first line of the converter's output, which the lint knows: the
// file's Hostname order, quotes, '=' and '%' are what the converter meant.
extern const char CONVERTED_HEADER[];

// The warning on a line with a CR before its end, which our reader drops
// and OpenSSH keeps (the lint's too).
extern const packed_text CR_INSIDE;

// Runs `vorncfg --convert FILE` (argv[0] the program).
// Returns a status.
int run_convert(int argc, char** argv);

#endif
