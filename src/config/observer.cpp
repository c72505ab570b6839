// The empty observer the front end links: nothing is told, and every line
// outside an applying section may be passed over.
#include "config/observer.hpp"

__attribute__((weak)) int observe_config_file(const char*, const platform_file*)
{
    return 0;
}

__attribute__((weak)) void observe_line_cut(const unsigned char*, const unsigned char*) {}

__attribute__((weak)) void observe_line_read(const config_stream*, const char*, const char*) {}

__attribute__((weak)) void observe_section(int) {}
