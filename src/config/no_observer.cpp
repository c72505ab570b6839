// The observer of a program that observes nothing (the front end, and the
// benchmarks, fuzzers and tests built on it): nothing is told, and every
// line outside an applying section may be passed over. vorncfg links its
// own observer instead; a program that links neither fails to link.
#include "config/observer.hpp"

int observe_config_file(const char*, const platform_file*)
{
    return 0;
}

void observe_line_cut(const unsigned char*, const unsigned char*) {}

void observe_line_read(const config_stream*, const char*, const char*) {}

void observe_section(int) {}
