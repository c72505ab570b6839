#include "vorncfg/explain/trace.hpp"

#include "common/bytes.hpp"
#include "config/keyword_table.hpp"
#include "config/keywords.hpp"
#include "launcher/settings.hpp"
#include "vorncfg/lint/findings.hpp"
#include "vorncfg/report/report.hpp"

PACKED_TEXT(SETS, ": sets ");
PACKED_TEXT(REPLACES_HOST, ": replaces the host ");
PACKED_TEXT(NOT_APPLIED, ": not applied, ");
PACKED_TEXT(SET_BY, " was set by ");
PACKED_TEXT(THE_COMMAND_LINE, "the command line");
PACKED_TEXT(LEAVES_OPEN, ": leaves -P open for a later line");

const char* const TRACED_FIELDS[KEYWORD_TABLE_ROOM] = {
    "the host", "-p", "-t", "-k", "-m", "the user", "-P",
};

// Who set a field first: the command line (file null, line 0), a line of
// a file, or nobody yet (line -1).
struct field_source {
    const char* file;
    long line;
};

static field_source sources[KEYWORD_TABLE_ROOM];

void start_trace()
{
    for (int i = 0; i < KEYWORD_TABLE_ROOM; ++i) {
        sources[i].file = nullptr;
        sources[i].line = i < KEYWORD_COUNT && !setting_is_open(KEYWORD_TABLE[i]) ? 0 : -1;
    }
}

static void report_source(const field_source& source)
{
    if (source.file == nullptr) {
        report_text(THE_COMMAND_LINE);
        return;
    }
    report_config(source.file);
    report_text(":");
    report_number(source.line);
}

void trace_setting(const char* file, long line, const line_words& words)
{
    setting_facts facts = facts_of_setting(words.keyword, words.value);
    if (facts.index < 0)
        return;
    const keyword_entry& entry = KEYWORD_TABLE[facts.index];
    const char* field = TRACED_FIELDS[facts.index];
    report_start(file, line);
    report_text(words.keyword); // one of the table's keywords: letters alone
    report_spaced(words.value);
    if (!facts.open) {
        report_text(NOT_APPLIED);
        report_text(field);
        report_text(SET_BY);
        report_source(sources[facts.index]);
    } else if (entry.rule == REPLACE_HOST) {
        report_text(REPLACES_HOST);
        report_config(connection_settings.host);
    } else if (!facts.final) {
        report_text(LEAVES_OPEN);
    } else {
        sources[facts.index] = {file, line};
        if (!facts.valid) {
            report_text(":");
            report_text(TURNS_PRIVILEGED_PORT_OFF);
        } else {
            report_text(SETS);
            report_text(field);
            if (entry.rule != PRIVILEGED_PORT) {
                report_spaced(words.value);
            }
        }
    }
    report_end();
}
