// vorncfg's own options before the front end's command line, its help and
// its version, and the one error of its own: a report it could not write.
#include "vorncfg/explain/explainer.hpp"

#include "common/bytes.hpp"
#include "launcher/driver.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert/output.hpp"
#include "vorncfg/report/report.hpp"

const char VORNCFG_USAGE[] = "Usage: vorncfg [-v] [--all]";

// The help after the usage line, its lines ended by line feeds but the
// last (report_end_as_is ends it).
PACKED_TEXT(HELP, "       vorncfg --convert FILE\n"
                  "Tells, line by line, what ssh makes of this command line and of the files\n"
                  "vorn.cfg and \\USERCONFIGFILE in the program's folder (on DOS: USERCONF; on a\n"
                  "POSIX host a file of that name in the working folder), and ends with its\n"
                  "Command: line.\n"
                  "  FILE:LINE: warning: TEXT  the line will not do what it says, or what it\n"
                  "                            does for OpenSSH\n"
                  "  FILE:LINE: note: TEXT     nothing goes wrong, but worth knowing\n"
                  "  -v      the whole trace: also the Host lines that do not match\n"
                  "  --all   check every line of both files as if every section applied\n"
                  "  --convert FILE  write FILE, an OpenSSH client configuration, in this format\n"
                  "  --help, /?  this help; --version  the version\n"
                  "Exit status: 0 no warning, 1 warnings, 2 ssh would refuse the command line\n"
                  "or the report could not be written.");
static const char VERSION[] = "vorncfg " VORN_VERSION;

// Writes the texts, one after another, as one line of the report.
static void write_lines(const char* first, const char* second, packed_text third)
{
    report_text(first);
    report_text(second);
    report_text(third);
    report_end_as_is();
}

// Ends the run: a report not written whole is an error of its own.
static int finish(int status)
{
    if (!report_write_failed())
        return status;
    error_text(PACKED("vorncfg: the report could not be written\n"));
    return EXPLAIN_UNWRITTEN;
}

int run_explainer(int argc, char** argv)
{
    reset_report();
    explain_options options = {0, 0};
    int first = 1; // the first argument that is not one of vorncfg's own
    for (; first < argc; ++first) {
        const char* argument = argv[first];
        if (text_equal(argument, "--help") || text_equal(argument, "/?")) {
            write_lines(VORNCFG_USAGE, USAGE + USAGE_OPERANDS, HELP);
            return finish(EXPLAIN_CLEAN);
        }
        if (text_equal(argument, "--version")) {
            write_lines(VERSION, "", NO_TEXT);
            return finish(EXPLAIN_CLEAN);
        }
        if (text_equal(argument, "-v"))
            options.verbose = 1;
        else if (text_equal(argument, "--all"))
            options.all = 1;
        else
            break;
    }
    // The front end's command line: the program path, then the rest.
    argv[first - 1] = argv[0];
    return finish(explain_command_line(argc - first + 1, argv + first - 1, options));
}
