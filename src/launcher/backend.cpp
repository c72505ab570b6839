#include "launcher/backend.hpp"

#include "common/diagnostics.hpp"
#include "launcher/settings.hpp"
#include "platform/platform.hpp"

const char BACKEND_PROGRAM[] = "vornd386";

const char* backend_argv[BACKEND_ARGV_SLOTS];

static const int BACKEND_ENTRIES = BACKEND_ARGV_SLOTS - 1;

// Appends an option letter and its value when the value is set.
static int append_option(int used, const char* option, const char* value)
{
    if (value == nullptr)
        return used;
    backend_argv[used++] = option;
    backend_argv[used++] = value;
    return used;
}

static int append_flag(int used, const char* option, int present)
{
    if (present)
        backend_argv[used++] = option;
    return used;
}

int build_backend_argv(int count, char* const* arguments)
{
    const connection_record& s = connection_settings;
    int used = 0;
    backend_argv[used++] = BACKEND_PROGRAM;
    used = append_flag(used, "-g", s.flag_g != 0);
    used = append_option(used, "-p", s.port);
    used = append_option(used, "-s", s.arg_s);
    used = append_option(used, "-t", s.term);
    used = append_option(used, "-k", s.keymap);
    used = append_option(used, "-m", s.mode);
    used = append_flag(used, "-P", s.privileged_port > 0);
    used = append_flag(used, "-S", s.flag_S != 0);
    used = append_flag(used, "-C", s.flag_C != 0);
    used = append_flag(used, "-n", s.flag_n != 0);
    if (s.user != nullptr)
        backend_argv[used++] = s.user;
    backend_argv[used++] = s.host;

    int taken = 0;
    while (taken < count && used < BACKEND_ENTRIES)
        backend_argv[used++] = arguments[taken++];
    backend_argv[used] = nullptr;
    return taken == count;
}

void print_command(const char* const* argv)
{
    platform_write(PLATFORM_STDOUT, "Command:");
    for (; *argv != nullptr; ++argv) {
        platform_write(PLATFORM_STDOUT, " ");
        platform_write(PLATFORM_STDOUT, *argv);
    }
    platform_write(PLATFORM_STDOUT, "\n");
}

void report_backend_not_run(int code)
{
    write_diagnostic(BACKEND_PROGRAM);
    write_diagnostic(": ");
    write_diagnostic(platform_error_text(code));
    write_diagnostic("\n");
}

void launch_backend(const char* const* argv)
{
    platform_flush();
    report_backend_not_run(platform_launch(BACKEND_PROGRAM, argv));
}
