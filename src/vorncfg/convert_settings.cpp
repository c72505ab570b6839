// Setting lines: User, Port and SetEnv TERM become ours, the route is
// warned about, every other OpenSSH setting is counted and left out.
#include "common/bytes.hpp"
#include "vorncfg/convert_keywords.hpp"
#include "vorncfg/convert_output.hpp"
#include "vorncfg/convert_state.hpp"

static const int KEYWORDS_MAX = 160;

static unsigned unused_lines[KEYWORDS_MAX];
static int unused_order[KEYWORDS_MAX]; // keyword indexes in the order first met
static int unused_kinds;

static const char SUMMARY_WRAP_COLUMN = 78;

void reset_unused()
{
    for (unsigned& count : unused_lines)
        count = 0;
    unused_kinds = 0;
}

static void count_unused(int index)
{
    if (writing)
        return;
    if (unused_lines[index]++ == 0)
        unused_order[unused_kinds++] = index;
}

static void warn_line(const char* keyword, const char* text)
{
    warn_start();
    warn_text(keyword);
    warn_text(text);
    warn_end();
}

// A value our line holds as one word, within one line.
static int fits(const char* keyword, const char* value)
{
    if (not_one_word(value)) {
        warn_start();
        warn_text(keyword);
        warn_text(" ");
        warn_quoted(value);
        warn_text(": a value with white space, or none, cannot be written: left out");
        warn_end();
        return 0;
    }
    if (text_length(keyword) + 1 + text_length(value) > static_cast<std::size_t>(OUTPUT_LINE_MAX)) {
        warn_line(keyword, ": the value does not fit a line of 255 bytes: left out");
        return 0;
    }
    return 1;
}

// First value wins, in OpenSSH's reading and in ours: the first line of a
// section is written; later ones, and any after a section for every host
// set it, never apply and stay as comments.
static void convert_first_wins(kept_setting slot, const char* keyword, const char* value, const char* line)
{
    if (!fits(keyword, value)) {
        out_commented(line);
        return;
    }
    if (set_for_every_host[slot] || context.kept[slot][0] != '\0') {
        out_text(set_for_every_host[slot] ? "# never applies, set above for every host:" :
                                            "# never applies, set above in this section:");
        out_end();
        out_commented(line);
        return;
    }
    write_due_header();
    out_setting(keyword, value);
    text_copy(context.kept[slot], value);
    if (context.kind == ALL_HOSTS)
        set_for_every_host[slot] = 1;
}

// The value of TERM among SetEnv's NAME=VALUE arguments, or null.
static const char* term_of(const openssh_line& words)
{
    for (int i = 0; i < words.count; ++i) {
        const char* argument = words.arguments[i];
        if (argument[0] == 'T' && argument[1] == 'E' && argument[2] == 'R' && argument[3] == 'M' &&
            argument[4] == '=')
            return argument + 5;
    }
    return nullptr;
}

static int is(const char* keyword, const char* name)
{
    return text_equal(keyword, name);
}

void convert_setting(const openssh_line& words, const char* line)
{
    int index = openssh_keyword_index(words.keyword);
    if (index < 0) {
        warn_start();
        warn_text("unknown keyword ");
        warn_quoted(words.keyword);
        warn_text(": OpenSSH rejects it; left out");
        warn_end();
        out_commented(line);
        return;
    }
    const char* keyword = OPENSSH_KEYWORDS[index];
    const char* value = words.count > 0 ? words.arguments[0] : "";
    int single = words.count == 1;
    if (is(keyword, "HostName")) {
        convert_hostname(words, line);
    } else if ((is(keyword, "User") || is(keyword, "Port")) && !single) {
        warn_line(keyword, " takes one value: OpenSSH rejects this line");
        out_commented(line);
    } else if (is(keyword, "User")) {
        convert_first_wins(KEPT_USER, "User", value, line);
    } else if (is(keyword, "Port")) {
        convert_first_wins(KEPT_PORT, "Port", value, line);
    } else if (is(keyword, "SetEnv") && term_of(words) != nullptr) {
        convert_first_wins(KEPT_TERM, "Term", term_of(words), line);
    } else if ((is(keyword, "ProxyJump") || is(keyword, "ProxyCommand")) && !text_equal(value, "none")) {
        warn_line(keyword, ": OpenSSH reaches the host through another one; the backend connects directly");
        out_commented(line);
    } else if (is(keyword, "ProxyJump") || is(keyword, "ProxyCommand")) {
        out_commented(line);
    } else {
        count_unused(index);
    }
}

// Writes one keyword of the summary, wrapping the comment before it would
// pass the column; returns the new column.
static int write_summary_item(int column, const char* keyword, unsigned count, int last)
{
    int width = static_cast<int>(text_length(keyword)) + 8;
    if (column + width > SUMMARY_WRAP_COLUMN) {
        out_end();
        out_text("#  ");
        column = 3;
    }
    out_text(" ");
    out_text(keyword);
    out_text(" (");
    out_number(count);
    out_text(last ? ")" : "),");
    return column + width;
}

void write_unused_summary()
{
    if (unused_kinds == 0)
        return;
    unsigned total = 0;
    for (int i = 0; i < unused_kinds; ++i)
        total += unused_lines[unused_order[i]];
    out_text("# ");
    out_number(total);
    out_text(total == 1 ? " line" : " lines");
    static const char SUMMARY[] = " of OpenSSH settings this format does not use:";
    out_text(SUMMARY);
    int column = 2 + (total == 1 ? 5 : 6) + static_cast<int>(sizeof SUMMARY - 1);
    for (unsigned rest = total; rest != 0; rest /= 10)
        ++column;
    // Most lines first; among equals, the keyword met first.
    for (int written = 0; written < unused_kinds; ++written) {
        int best = -1;
        for (int i = 0; i < unused_kinds; ++i) {
            int index = unused_order[i];
            if (unused_lines[index] != 0 && (best < 0 || unused_lines[index] > unused_lines[best]))
                best = index;
        }
        column = write_summary_item(column, OPENSSH_KEYWORDS[best], unused_lines[best],
                                    written + 1 == unused_kinds);
        unused_lines[best] = 0;
    }
    out_end();
}
