// The observer of a program that observes nothing (the front end, and the
// benchmarks, fuzzers and tests built on it): nothing is told, every line
// outside an applying section may be passed over, and diagnostics go to
// standard error. vorncfg links its own observer instead; a program that
// links neither fails to link.
#include "common/diagnostics.hpp"
#include "config/observer.hpp"

#include "platform/platform.hpp"

int observe_config_file(const char*, const platform_file*)
{
    return 0;
}

void observe_line_cut(const unsigned char*, const unsigned char*) {}

void observe_line_read(const config_stream*, const char*, const char*) {}

void observe_section(int) {}

void write_diagnostic(const char* text)
{
    platform_write(PLATFORM_STDERR, text);
}

void write_named_diagnostic(diagnostic_name, const char* text)
{
    write_diagnostic(text);
}

void write_diagnostic_byte(unsigned char byte)
{
    platform_write_byte(PLATFORM_STDERR, byte);
}
