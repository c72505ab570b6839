// The front end's driver: command line -> connection settings -> the two
// configuration files -> the backend's command line, echoed and launched.
#include "launcher/driver.hpp"

#include "common/bytes.hpp"
#include "config/reader.hpp"
#include "launcher/backend.hpp"
#include "launcher/options.hpp"
#include "launcher/settings.hpp"
#include "platform/platform.hpp"

static const char WORKING_DIR_CONFIG_NAME[] = "vorn.cfg";
static const char USER_CONFIG_NAME[] = "\\USERCONFIGFILE";
static const char USAGE[] = "Usage: ssh [options] host|user@host [command [args]]\n";
static const char UNKNOWN_OPTION[] = "Unknown option ";
static const int MAX_ARGUMENTS = 32767;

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

// Sets the field that an accepted option letter names.
static void apply_option(std::int16_t letter)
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
        platform_write(PLATFORM_STDERR, UNKNOWN_OPTION);
        platform_write_byte(PLATFORM_STDERR, static_cast<unsigned char>(letter));
        platform_write(PLATFORM_STDERR, "\n");
        break;
    }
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

int run_front_end(int argc, char** argv)
{
    program_dir_config_path = make_program_dir_config_path(argc > 0 ? argv[0] : "");
    if (program_dir_config_path == nullptr)
        return 1;
    // The option scanner counts arguments in 16 bits: refuse a command line
    // it cannot walk rather than lose or misread part of it.
    if (argc > MAX_ARGUMENTS) {
        report_launch_failure(platform_error_too_big());
        return 1;
    }

    for (std::int16_t letter; (letter = next_option(argc, argv, OPTION_STRING)) != -1;)
        apply_option(letter);

    int remaining = argc - opt_index;
    if (remaining <= 0) {
        platform_write(PLATFORM_STDERR, USAGE);
        return 1;
    }
    take_host(argv[opt_index]);

    read_config_file(WORKING_DIR_CONFIG_NAME, connection_settings.host);
    // Read for the host as the first file may have replaced it.
    read_config_file(program_dir_config_path, connection_settings.host);

    if (!build_backend_argv(remaining - 1, argv + opt_index + 1)) {
        report_launch_failure(platform_error_too_big());
        return 1;
    }
    print_command(backend_argv);
    launch_backend(backend_argv);
    return 1;
}
