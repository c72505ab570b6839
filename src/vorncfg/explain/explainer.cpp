// The observer of the reader: what the reader, the keyword table and the
// pattern matching decide is told here as they decide it, and written out
// as the trace; every line is also handed to the findings.
#include "vorncfg/explain/explainer.hpp"

#include <cstdint>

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

PACKED_TEXT(READ_FOR_HOST, "read for host ");
PACKED_TEXT(NOT_FOUND, "not found");
PACKED_TEXT(MATCHES, " matches ");

// A diagnostic of the front end, gathered until its line ends: its
// longest, a refusal, names the program and a value of 250 bytes.
const int DIAGNOSTIC_SIZE = 400;

// The explainer's state for one run.
struct explanation {
    std::uint8_t explaining;
    explain_options options;
    std::uint8_t files_seen;
    const char* file_name; // as the platform opens it
    // The names shown for the files, kept to the end of the run: the trace
    // names the line that set a field in a later file's lines too.
    char* shown_names[2];
    const char* file_host;
    long line_number;
    std::uint8_t line_cut;
    int line_runs; // the runs of the line's bytes the reader took, less the empty one before
                   // the first block: more than one when the line began in a block read before
    std::uint8_t section_applies;
    std::uint8_t file_open;    // a file is being read: its summary is still to come
    std::uint8_t host_pending; // a Host line with a pattern waits for observe_section
    line_words current;
    line_facts current_facts;
    file_findings findings;
    char diagnostic[DIAGNOSTIC_SIZE];
    std::uint16_t diagnostic_length;
};
static explanation now;

static void finish_file()
{
    if (!now.file_open)
        return;
    now.file_open = 0;
    finish_file_findings(&now.findings);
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
    if (!now.explaining)
        return 0;
    finish_file();
    if (now.files_seen++ == 0)
        start_trace();
    now.file_name = shown_name(name);
    if (now.file_name != name && now.files_seen <= 2)
        now.shown_names[now.files_seen - 1] = const_cast<char*>(now.file_name);
    now.file_host = connection_settings.host;
    now.line_number = 0;
    now.line_cut = 0;
    now.line_runs = -1;
    now.section_applies = 0;
    start_file_findings(&now.findings, now.file_name, now.file_host);
    if (file != nullptr) {
        now.file_open = 1;
        report_start(now.file_name, 0);
        report_text(READ_FOR_HOST);
        report_config(now.file_host);
    } else {
        platform_open_failure why = platform_why_not_opened(name);
        if (why == PLATFORM_OPEN_NOT_FOUND) {
            report_start(now.file_name, 0);
            report_text(NOT_FOUND);
        } else {
            report_warning_start(now.file_name, 0);
            report_text(PACKED("skipped"));
            report_text(NOT_OPENED[why]);
        }
    }
    report_end();
    return 1;
}

void observe_line_cut(const unsigned char* rest, const unsigned char* end)
{
    ++now.line_runs;
    for (; rest != end; ++rest)
        if (*rest != '\r')
            now.line_cut = 1;
}

// 1 when the bytes of the line read into [text, end) held a CR before a
// byte of the line other than a blank: the reader dropped it, OpenSSH
// keeps it (a CR before the first byte is one more blank for both). Told
// only of a line that lies whole in the block at hand, and was not cut:
// its bytes end there before its line feed, or at the end of the file.
__attribute__((noinline)) static bool cr_was_inside(const config_stream* stream, const char* text, const char* end)
{
    if (now.line_cut || now.line_runs != 1)
        return false;
    const unsigned char* raw = stream->next - !stream->over;
    bool after = false; // a byte other than a blank follows
    while (end != text) {
        unsigned char byte = *--raw;
        if (byte == '\r') {
            if (after)
                return true;
        } else {
            --end;
            if (byte != ' ' && byte != '\t')
                after = true;
        }
    }
    return false;
}

void observe_line_read(const config_stream* stream, const char* line, const char* end)
{
    if (!now.explaining)
        return;
    ++now.line_number;
    now.current_facts = {now.line_number, now.line_cut, line + text_length(line) != end, static_cast<std::int8_t>(stream->ended),
                         now.section_applies, line, end, cr_was_inside(stream, line, end)};
    now.line_cut = 0;
    now.line_runs = 0;
    now.current = take_line_apart(line);
    if (now.current.count == 2 && now.current.opens_section) {
        now.host_pending = 1; // checked once the reader has matched it
        return;
    }
    check_line(&now.findings, now.current, now.current_facts);
    if (now.section_applies && now.current.count == 2)
        trace_setting(now.file_name, now.line_number, now.current);
}

void observe_section(int matches)
{
    if (!now.explaining)
        return;
    now.host_pending = 0;
    check_host_line(&now.findings, now.current, now.current_facts, now.file_host, matches);
    now.section_applies = matches;
    if (!matches && !now.options.verbose)
        return;
    report_start(now.file_name, now.line_number);
    report_text(SECTION_KEYWORD);
    report_spaced(now.current.value);
    report_text(matches ? MATCHES : DOES_NOT_MATCH);
    report_config(now.file_host);
    report_end();
}

// A whole line of the front end's: a warning on the Host line being
// matched (a pattern the compiler refuses), else after the files, as the
// front end writes it.
static void end_diagnostic()
{
    now.diagnostic[now.diagnostic_length] = '\0';
    now.diagnostic_length = 0;
    if (now.host_pending) {
        report_warning_start(now.file_name, now.line_number);
        report_config(now.diagnostic);
        report_end();
        return;
    }
    finish_file();
    report_config(now.diagnostic);
    report_end_as_is();
}

// Outside an explanation (the front end's own run in a test that links
// vorncfg) diagnostics go where the front end puts them.
void write_diagnostic(const char* text)
{
    if (!now.explaining) {
        platform_write(PLATFORM_STDERR, text);
        return;
    }
    for (; *text != '\0'; ++text)
        write_diagnostic_byte(static_cast<unsigned char>(*text));
}

void write_named_diagnostic(diagnostic_name name, const char* text)
{
    // The usage line names this program; the help shares its text.
    if (now.explaining && name == DIAGNOSTIC_USAGE) {
        write_diagnostic(VORNCFG_USAGE);
        text = USAGE + USAGE_OPERANDS;
    }
    write_diagnostic(text);
}

void write_diagnostic_byte(unsigned char byte)
{
    if (!now.explaining) {
        platform_write_byte(PLATFORM_STDERR, byte);
        return;
    }
    if (byte == '\n') {
        end_diagnostic();
        return;
    }
    if (now.diagnostic_length < DIAGNOSTIC_SIZE - 1)
        now.diagnostic[now.diagnostic_length++] = static_cast<char>(byte);
}

// The front end's echo, through the report.
static void report_command(const char* const* argv)
{
    report_text(PACKED("Command:"));
    for (; *argv != nullptr; ++argv) {
        report_spaced(*argv);
    }
    report_end_as_is();
}

int explain_command_line(int argc, char** argv, explain_options chosen)
{
    now = {};
    now.explaining = 1;
    now.options = chosen;
    start_findings(chosen.all);
    int rejected = prepare_backend_command(argc, argv);
    finish_file();
    now.explaining = 0;
    if (rejected >= 0) {
        report_add_warnings(rejected);
        report_command(backend_argv);
    }
    for (char*& shown : now.shown_names) {
        platform_release(shown);
        shown = nullptr;
    }
    if (rejected < 0)
        return EXPLAIN_REFUSED;
    return report_warnings() != 0 ? EXPLAIN_FINDINGS : EXPLAIN_CLEAN;
}
