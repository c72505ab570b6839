// The observer of the reader: what the reader, the keyword table and the
// pattern matching decide is told here as they decide it, and written out
// as the trace; every line is also checked for findings.
#include "vorncfg/explainer.hpp"

#include "common/bytes.hpp"
#include "config/keyword_table.hpp"
#include "config/keywords.hpp"
#include "config/observer.hpp"
#include "config/reader.hpp"
#include "launcher/backend.hpp"
#include "launcher/driver.hpp"
#include "launcher/settings.hpp"
#include "platform/platform.hpp"
#include "vorncfg/findings.hpp"
#include "vorncfg/report.hpp"

static const char READ_FOR_HOST[] = "read for host ";
static const char NOT_FOUND[] = "not found";
static const char MATCHES[] = " matches ";
static const char DOES_NOT_MATCH[] = " does not match ";
static const char SETS[] = ": sets ";
static const char REPLACES_HOST[] = ": replaces the host ";
static const char NOT_APPLIED[] = ": not applied, ";
static const char SET_BY[] = " was set by ";
static const char THE_COMMAND_LINE[] = "the command line";
static const char LEAVES_OPEN[] = ": leaves -P open for a later line";

// What each keyword sets, as the trace names it.
struct field_name {
    const char* keyword;
    const char* field;
};

static const field_name FIELD_NAMES[] = {
    {"Hostname", "the host"}, {"Port", "-p"}, {"Term", "-t"}, {"Keymap", "-k"},
    {"Mode", "-m"}, {"User", "the user"}, {"UsePrivilegedPort", "-P"},
};

// Who set a field first: the command line (file null, line 0), a line of
// a file, or nobody yet (line -1).
struct field_source {
    const char* file;
    long line;
};

static int explaining;
static int files_seen;
static const char* file_name;
static const char* file_host;
static long line_number;
static int line_cut;
static int section_applies;
static line_words current;
static file_findings findings_state;
static field_source sources[MAX_KEYWORDS];

static const char* field_of(const char* keyword)
{
    for (const field_name& entry : FIELD_NAMES)
        if (text_equal(entry.keyword, keyword))
            return entry.field;
    return keyword;
}

// Before the first file, every field that a setting line could no longer
// set was set by the command line.
static void note_command_line_sources()
{
    for (int i = 0; i < MAX_KEYWORDS; ++i) {
        const char* keyword = keyword_at(i);
        sources[i].file = nullptr;
        sources[i].line = keyword != nullptr && !facts_of_setting(keyword, "").open ? 0 : -1;
    }
}

int observe_config_file(const char* name, const platform_file* file)
{
    if (!explaining)
        return 0;
    if (files_seen++ == 0)
        note_command_line_sources();
    file_name = name;
    file_host = connection_settings.host;
    line_number = 0;
    line_cut = 0;
    section_applies = 0;
    start_file_findings(&findings_state, name);
    report_start(name, 0);
    if (file != nullptr) {
        report_text(READ_FOR_HOST);
        report_text(file_host);
    } else {
        report_text(NOT_FOUND);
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

static void report_setting_start()
{
    report_start(file_name, line_number);
    report_text(current.keyword);
    report_text(" ");
    report_text(current.value);
}

static void report_source(const field_source& source)
{
    if (source.file == nullptr) {
        report_text(THE_COMMAND_LINE);
        return;
    }
    report_text(source.file);
    report_text(":");
    report_number(source.line);
}

// A setting line of an applying section: what it does to its field. Told
// before the reader applies it, from the rule apply_setting follows.
static void trace_setting(const setting_facts& facts)
{
    const keyword_entry& entry = KEYWORD_TABLE[facts.index];
    const char* field = field_of(entry.keyword);
    report_setting_start();
    if (!facts.open) {
        report_text(NOT_APPLIED);
        report_text(field);
        report_text(SET_BY);
        report_source(sources[facts.index]);
    } else if (entry.rule == REPLACE_HOST) {
        report_text(REPLACES_HOST);
        report_text(connection_settings.host);
    } else if (!facts.final) {
        report_text(LEAVES_OPEN);
    } else {
        sources[facts.index] = {file_name, line_number};
        if (!facts.valid) {
            report_text(":");
            report_text(TURNS_PRIVILEGED_PORT_OFF);
        } else {
            report_text(SETS);
            report_text(field);
            if (entry.rule != PRIVILEGED_PORT) {
                report_text(" ");
                report_text(current.value);
            }
        }
    }
    report_end();
}

void observe_line_read(const config_stream* stream, const char* line, const char* end)
{
    if (!explaining)
        return;
    ++line_number;
    line_facts facts = {line_number, line_cut, line + text_length(line) != end, stream->ended};
    line_cut = 0;
    current = take_line_apart(line);
    check_line(&findings_state, current, facts);
    if (section_applies && current.count == 2 && !current.opens_section) {
        setting_facts setting = facts_of_setting(current.keyword, current.value);
        if (setting.index >= 0)
            trace_setting(setting);
    }
}

void observe_section(int matches)
{
    if (!explaining)
        return;
    section_applies = matches;
    report_start(file_name, line_number);
    report_text(SECTION_KEYWORD);
    report_text(" ");
    report_text(current.value);
    report_text(matches ? MATCHES : DOES_NOT_MATCH);
    report_text(file_host);
    report_end();
}

int run_explainer(int argc, char** argv)
{
    explaining = 1;
    files_seen = 0;
    reset_report();
    int rejected = prepare_backend_command(argc, argv);
    explaining = 0;
    if (rejected < 0)
        return EXPLAIN_REFUSED;
    report_add_findings(rejected);
    print_command(backend_argv);
    return report_findings() != 0 ? EXPLAIN_FINDINGS : EXPLAIN_CLEAN;
}
