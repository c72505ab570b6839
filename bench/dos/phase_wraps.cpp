// SSHPHASE.COM's phase marks: each function the link wraps (--wrap, see
// CMakeLists.txt) records the time, then runs as in SSH.COM.
#include "launcher/backend.hpp"
#include "platform/platform.hpp"

extern "C" void phase_mark();

// The time now, in the next slot of the phase table.
static inline void mark()
{
    asm volatile("callw phase_mark" ::: "memory");
}

extern "C" {
int __real_main(int argc, char** argv);
int __wrap_main(int argc, char** argv)
{
    mark();
    return __real_main(argc, argv);
}
}

int real_read_command_line(int version) asm("__real__Z21dos_read_command_linei");
int wrap_read_command_line(int version) asm("__wrap__Z21dos_read_command_linei");
int wrap_read_command_line(int version)
{
    mark();
    return real_read_command_line(version);
}

void real_heap_init(char* start, char* end) asm("__real__Z13dos_heap_initPcS_");
void wrap_heap_init(char* start, char* end) asm("__wrap__Z13dos_heap_initPcS_");
void wrap_heap_init(char* start, char* end)
{
    mark();
    real_heap_init(start, end);
}

platform_file* real_open_text(const char* name) asm("__real__Z18platform_open_textPKc");
platform_file* wrap_open_text(const char* name) asm("__wrap__Z18platform_open_textPKc");
platform_file* wrap_open_text(const char* name)
{
    mark();
    return real_open_text(name);
}

void real_print_command(const char* const* argv) asm("__real__Z13print_commandPKPKc");
void wrap_print_command(const char* const* argv) asm("__wrap__Z13print_commandPKPKc");
void wrap_print_command(const char* const* argv)
{
    mark();
    real_print_command(argv);
}

void real_launch_backend(const char* const* argv) asm("__real__Z14launch_backendPKPKc");
void wrap_launch_backend(const char* const* argv) asm("__wrap__Z14launch_backendPKPKc");
void wrap_launch_backend(const char* const* argv)
{
    mark();
    real_launch_backend(argv);
}
