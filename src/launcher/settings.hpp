// The one record of everything the backend is told about the connection.
//
// A text field is unset while it is null; any other text, the empty one
// included, is a value. Command-line text is used in place; configuration
// text is a heap copy. Nothing stored here is ever released.
#ifndef VORN_SETTINGS_HPP
#define VORN_SETTINGS_HPP

#include <cstdint>

struct connection_record {
    std::int16_t flag_g;
    const char* user;
    const char* port;
    const char* host;
    const char* term;
    const char* keymap;
    const char* mode;
    std::int16_t privileged_port; // -1 (or below) unset, 0 set without "-P", 1 with it
    std::int16_t flag_S;
    std::int16_t flag_C;
    std::int16_t flag_n;
    const char* arg_s;
};

extern connection_record connection_settings;

// Puts every field back to its starting value (for tests that need a
// fresh record inside one process).
void reset_connection_settings();

#endif
