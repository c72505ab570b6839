#include "launcher/options.hpp"

#include "common/bytes.hpp"
#include "common/diagnostics.hpp"
#include "platform/platform.hpp"

const char OPTION_STRING[] = "l:p:s:t:k:gPSCn";

static const char NO_MORE[] = "";
static const char ILLEGAL_OPTION[] = ": illegal option -- ";
static const char ARGUMENT_REQUIRED[] = ": option requires an argument -- ";

std::int16_t opt_index = 1;
const char* opt_place = NO_MORE;
const char* opt_arg = nullptr;
std::int16_t opt_char = 0;

void reset_option_scanner()
{
    opt_index = 1;
    opt_place = NO_MORE;
    opt_arg = nullptr;
    opt_char = 0;
}

// Program path, message, the option character, newline.
static void report_option(const char* program, const char* message)
{
    write_diagnostic(program);
    write_diagnostic(message);
    write_diagnostic_byte(static_cast<unsigned char>(opt_char));
    write_diagnostic("\n");
}

// Returns 1 when a new option argument starts at opt_index, 0 when the
// options end there (the ending argument is consumed only if it begins
// with two dashes).
static int start_argument(int argc, char* const* argv)
{
    if (opt_index >= argc)
        return 0;
    opt_place = argv[opt_index];
    if (*opt_place != '-')
        return 0;
    ++opt_place;
    if (*opt_place == '\0')
        return 0;
    if (*opt_place == '-') {
        ++opt_index;
        return 0;
    }
    return 1;
}

std::int16_t next_option(int argc, char* const* argv, const char* option_string)
{
    if (*opt_place == '\0' && !start_argument(argc, argv))
        return -1;

    opt_char = static_cast<unsigned char>(*opt_place++);
    const char* letter = text_find_first(option_string, static_cast<char>(opt_char));
    if (opt_char == ':' || letter == nullptr) {
        if (*opt_place == '\0')
            ++opt_index;
        report_option(argv[0], ILLEGAL_OPTION);
        return '?';
    }

    if (letter[1] != ':') {
        opt_arg = nullptr;
        if (*opt_place == '\0')
            ++opt_index;
        return opt_char;
    }

    if (*opt_place != '\0') {
        opt_arg = opt_place;
    } else if (++opt_index >= argc) {
        opt_place = NO_MORE;
        report_option(argv[0], ARGUMENT_REQUIRED);
        return '?';
    } else {
        opt_arg = argv[opt_index];
    }
    opt_place = NO_MORE;
    ++opt_index;
    return opt_char;
}
