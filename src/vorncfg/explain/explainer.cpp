// The observer of the reader: what the reader, the keyword table and the
// pattern matching decide is told here as they decide it, and written out
// as the trace; every line is also handed to the findings.
#include "vorncfg/explain/explainer.hpp"

#include "common/bytes.hpp"
#include "common/diagnostics.hpp"
#include "config/keyword_table.hpp"
#include "config/keywords.hpp"
#include "config/observer.hpp"
#include "config/reader.hpp"
#include "launcher/backend.hpp"
#include "launcher/driver.hpp"
#include "launcher/settings.hpp"
#include "platform/platform.hpp"
#include "vorncfg/lint/findings.hpp"
#include "vorncfg/report/report.hpp"
#include "vorncfg/explain/trace.hpp"

static const char READ_FOR_HOST[] = "read for host ";
static const char NOT_FOUND[] = "not found";
static const char MATCHES[] = " matches ";
static const char DOES_NOT_MATCH[] = " does not match ";
static const char VORNCFG_USAGE[] = "Usage: vorncfg [-v] [--all] [options] host|user@host [command [args]]\n";

// Why a file was skipped, by platform_open_failure.
static const char* const SKIPPED[] = {
    "",
    NOT_FOUND,
    "skipped: a directory, not a file",
    "skipped: a device or a FIFO, not a file",
    "skipped: no permission to read it",
    "skipped: its symbolic links lead in a circle",
    "skipped: it cannot be opened",
};

static int explaining;
static explain_options options;
static int files_seen;
static const char* file_name; // as the platform opens it
static const char* file_host;
static long line_number;
static int line_cut;
static int section_applies;
static int file_open;    // a file is being read: its summary is still to come
static int host_pending; // a Host line with a pattern waits for observe_section
static line_words current;
static line_facts current_facts;
static file_findings findings_state;

// A diagnostic of the front end, gathered until its line ends: its
// longest, a refusal, names the program and a value of 250 bytes.
const int DIAGNOSTIC_SIZE = 400;
static char diagnostic[DIAGNOSTIC_SIZE];
static int diagnostic_length;

static void finish_file()
{
    if (!file_open)
        return;
    file_open = 0;
    finish_file_findings(&findings_state);
}

// The name to show for `name`: the one the platform opens.
static const char* shown_name(const char* name)
{
    char* shown = static_cast<char*>(platform_alloc(text_length(name) + 1));
    if (shown == nullptr)
        return name;
    platform_name_as_opened(name, shown);
    return shown;
}

int observe_config_file(const char* name, const platform_file* file)
{
    if (!explaining)
        return 0;
    finish_file();
    if (files_seen++ == 0)
        start_trace();
    file_name = shown_name(name);
    file_host = connection_settings.host;
    line_number = 0;
    line_cut = 0;
    section_applies = 0;
    start_file_findings(&findings_state, file_name, file_host);
    if (file != nullptr) {
        file_open = 1;
        report_start(file_name, 0);
        report_text(READ_FOR_HOST);
        report_config(file_host);
    } else {
        platform_open_failure why = platform_why_not_opened(name);
        if (why == PLATFORM_OPEN_NOT_FOUND)
            report_start(file_name, 0);
        else
            report_warning_start(file_name, 0);
        report_text(SKIPPED[why]);
    }
    report_end();
    return 1;
}

void observe_line_cut(const unsigned char* rest, const unsigned char* end)
{
    for (; rest != end; ++rest)
        if (*rest != '\r')
            line_cut = 1;
}

void observe_line_read(const config_stream* stream, const char* line, const char* end)
{
    if (!explaining)
        return;
    ++line_number;
    current_facts = {line_number, line_cut, line + text_length(line) != end, stream->ended, section_applies,
                     line, end};
    line_cut = 0;
    current = take_line_apart(line);
    if (current.count == 2 && current.opens_section) {
        host_pending = 1; // checked once the reader has matched it
        return;
    }
    check_line(&findings_state, current, current_facts);
    if (section_applies && current.count == 2)
        trace_setting(file_name, line_number, current);
}

void observe_section(int matches)
{
    if (!explaining)
        return;
    host_pending = 0;
    check_host_line(&findings_state, current, current_facts, file_host, matches);
    section_applies = matches;
    if (!matches && !options.verbose)
        return;
    report_start(file_name, line_number);
    report_text(SECTION_KEYWORD);
    report_text(" ");
    report_config(current.value);
    report_text(matches ? MATCHES : DOES_NOT_MATCH);
    report_config(file_host);
    report_end();
}

// A whole line of the front end's: a warning on the Host line being
// matched (a pattern the compiler refuses), else after the files, as the
// front end writes it.
static void end_diagnostic()
{
    diagnostic[diagnostic_length] = '\0';
    diagnostic_length = 0;
    if (host_pending) {
        report_warning_start(file_name, line_number);
        report_config(diagnostic);
        report_end();
        return;
    }
    finish_file();
    report_config(diagnostic);
    report_end_as_is();
}

// Outside an explanation (the front end's own run in a test that links
// vorncfg) diagnostics go where the front end puts them.
void write_diagnostic(const char* text)
{
    if (!explaining) {
        platform_write(PLATFORM_STDERR, text);
        return;
    }
    if (text == USAGE)
        text = VORNCFG_USAGE;
    for (; *text != '\0'; ++text)
        write_diagnostic_byte(static_cast<unsigned char>(*text));
}

void write_diagnostic_byte(unsigned char byte)
{
    if (!explaining) {
        platform_write_byte(PLATFORM_STDERR, byte);
        return;
    }
    if (byte == '\n') {
        end_diagnostic();
        return;
    }
    if (diagnostic_length < DIAGNOSTIC_SIZE - 1)
        diagnostic[diagnostic_length++] = static_cast<char>(byte);
}

// The front end's echo, through the report.
static void report_command(const char* const* argv)
{
    report_text("Command:");
    for (; *argv != nullptr; ++argv) {
        report_text(" ");
        report_config(*argv);
    }
    report_end_as_is();
}

int explain_command_line(int argc, char** argv, explain_options chosen)
{
    explaining = 1;
    options = chosen;
    files_seen = 0;
    file_open = host_pending = 0;
    diagnostic_length = 0;
    start_findings(chosen.all);
    int rejected = prepare_backend_command(argc, argv);
    finish_file();
    explaining = 0;
    if (rejected < 0)
        return EXPLAIN_REFUSED;
    report_add_warnings(rejected);
    report_command(backend_argv);
    return report_warnings() != 0 ? EXPLAIN_FINDINGS : EXPLAIN_CLEAN;
}
