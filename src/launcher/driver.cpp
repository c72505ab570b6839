// The front end's driver: command line -> connection settings -> the two
// configuration files -> the backend's command line, echoed and launched.
#include "launcher/driver.hpp"

#include "common/bytes.hpp"
#include "common/diagnostics.hpp"
#include "config/reader.hpp"
#include "launcher/backend.hpp"
#include "launcher/options.hpp"
#include "launcher/settings.hpp"
#include "platform/platform.hpp"

static const char WORKING_DIR_CONFIG_NAME[] = "vorn.cfg";
static const char USER_CONFIG_NAME[] = "\\USERCONFIGFILE";
const char USAGE[] = "Usage: ssh [options] host|user@host [command [args]]\n";
static const char UNKNOWN_OPTION[] = "Unknown option ";
static const int MAX_ARGUMENTS = 32767;
static const char REFUSING[] = ": refusing ";
static const char HOST_NAME[] = "host name '";
static const char USER_NAME[] = "user name '";
static const char READ_AS_OPTION[] = "': it would be read as an option\n";

char* program_dir_config_path;

// The directory of the program file (up to its last backslash) followed by
// "\USERCONFIGFILE"; without a backslash, "\USERCONFIGFILE" alone.
// Returns null when the heap cannot hold it.
static char* make_program_dir_config_path(const char* program)
{
    char* path = static_cast<char*>(platform_alloc(text_length(program) + 16));
    if (path == nullptr)
        return nullptr;
    text_copy(path, program);
    char* separator = text_find_last(path, '\\');
    text_copy(separator != nullptr ? separator : path, USER_CONFIG_NAME);
    return path;
}

// Sets the field that an accepted option letter names. Returns 0 for a
// rejected option, after its second line, else 1.
static int apply_option(std::int16_t letter)
{
    connection_record& s = connection_settings;
    switch (letter) {
    case 'l': s.user = opt_arg; break;
    case 'p': s.port = opt_arg; break;
    case 's': s.arg_s = opt_arg; break;
    case 't': s.term = opt_arg; break;
    case 'k': s.keymap = opt_arg; break;
    case 'g': s.flag_g = 1; break;
    case 'P': s.privileged_port = 1; break;
    case 'S': s.flag_S = 1; break;
    case 'C': s.flag_C = 1; break;
    case 'n': s.flag_n = 1; break;
    default:
        write_diagnostic(UNKNOWN_OPTION);
        write_diagnostic_byte(static_cast<unsigned char>(letter));
        write_diagnostic("\n");
        return 0;
    }
    return 1;
}

// Takes the host argument, splitting "user@host" at its first '@' in place.
static void take_host(char* argument)
{
    char* at = text_find_first(argument, '@');
    if (at == nullptr) {
        connection_settings.host = argument;
        return;
    }
    *at = '\0';
    connection_settings.user = (at == argument) ? nullptr : argument;
    connection_settings.host = at + 1;
}

// 1 when the backend would read `value` as an option: it begins with '-'
// and is longer than that one byte.
static int reads_as_option(const char* value)
{
    return value != nullptr && value[0] == '-' && value[1] != '\0';
}

// A configuration file is not the user's own word: a host or user name
// from one that the backend would take for an option is refused, the
// host first. The command line's own values pass as typed. Returns 1 when
// the run may go on, 0 after the one line of the refusal.
static int config_names_are_safe(const char* program, const char* typed_host, const char* typed_user)
{
    const connection_record& s = connection_settings;
    const char* what = nullptr;
    const char* value = nullptr;
    if (s.host != typed_host && reads_as_option(s.host)) {
        what = HOST_NAME;
        value = s.host;
    } else if (s.user != typed_user && reads_as_option(s.user)) {
        what = USER_NAME;
        value = s.user;
    } else {
        return 1;
    }
    write_diagnostic(program);
    write_diagnostic(REFUSING);
    write_diagnostic(what);
    write_diagnostic(value);
    write_diagnostic(READ_AS_OPTION);
    return 0;
}

// Works out the program-directory file's name and refuses a command line
// of more arguments than the option scanner can count. Returns 0 when the
// heap cannot hold the name (nothing written) or after the refusal.
static int start_run(int argc, const char* program)
{
    program_dir_config_path = make_program_dir_config_path(program);
    if (program_dir_config_path == nullptr)
        return 0;
    // The option scanner counts arguments in 16 bits: refuse a command line
    // it cannot walk rather than lose or misread part of it.
    if (argc > MAX_ARGUMENTS) {
        report_backend_not_run(platform_error_too_big());
        return 0;
    }
    return 1;
}

// Applies every option; returns how many were rejected.
static int scan_options(int argc, char** argv)
{
    int rejected = 0;
    for (std::int16_t letter; (letter = next_option(argc, argv, OPTION_STRING)) != -1;)
        rejected += !apply_option(letter);
    return rejected;
}

static void read_config_files()
{
    read_config_file(WORKING_DIR_CONFIG_NAME, connection_settings.host);
    // Read for the host as the first file may have replaced it.
    read_config_file(program_dir_config_path, connection_settings.host);
}

// Fills backend_argv, refusing a command that does not fit. Returns 0
// after the refusal.
static int fill_backend_argv(int count, char** arguments)
{
    if (build_backend_argv(count, arguments))
        return 1;
    report_backend_not_run(platform_error_too_big());
    return 0;
}

int prepare_backend_command(int argc, char** argv)
{
    const char* program = argc > 0 ? argv[0] : "";
    if (!start_run(argc, program))
        return -1;
    int rejected = scan_options(argc, argv);
    int remaining = argc - opt_index;
    if (remaining <= 0) {
        write_named_diagnostic(DIAGNOSTIC_USAGE, USAGE);
        return -1;
    }
    take_host(argv[opt_index]);
    const char* typed_host = connection_settings.host;
    const char* typed_user = connection_settings.user;
    read_config_files();
    if (!config_names_are_safe(program, typed_host, typed_user))
        return -1;
    if (!fill_backend_argv(remaining - 1, argv + opt_index + 1))
        return -1;
    return rejected;
}

int run_front_end(int argc, char** argv)
{
    if (prepare_backend_command(argc, argv) < 0)
        return 1;
    print_command(backend_argv);
    launch_backend(backend_argv);
    return 1;
}
