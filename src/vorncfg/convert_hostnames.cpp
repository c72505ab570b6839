// HostName lines. OpenSSH keeps the first HostName that applies, this
// format the last: each is taken down per pattern and all are written at
// the end in reverse order, %h expanded where the pattern is one host.
#include "common/bytes.hpp"
#include "config/host_pattern.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert_output.hpp"
#include "vorncfg/convert_state.hpp"

struct hostname_entry {
    hostname_entry* next; // the one taken down before it
    char* pattern;
    char* value;
};

static hostname_entry* newest;
static char expanded[OUTPUT_LINE_MAX + 1];

void reset_hostnames()
{
    // The entries live until the program ends, like the reader's values.
    newest = nullptr;
}

static void warn_value(const char* value, const char* text)
{
    warn_start();
    warn_text("HostName ");
    warn_quoted(value);
    warn_text(text);
    warn_end();
}

// Expands %h (the host as typed: the pattern itself) and %% into
// `expanded`. Returns 0, with a warning, for what cannot be written.
static int expand(const char* value, const char* pattern)
{
    int length = 0;
    const int room = OUTPUT_LINE_MAX - 9; // "Hostname " before it
    for (const char* p = value; *p != '\0'; ++p) {
        const char* piece = p;
        int piece_length = 1;
        if (*p == '%') {
            ++p;
            if (*p == 'h') {
                piece = pattern;
                piece_length = static_cast<int>(text_length(pattern));
            } else if (*p != '%') {
                warn_value(value, ": OpenSSH knows no such % token here and rejects it; left out");
                return 0;
            }
        }
        if (length + piece_length > room) {
            warn_value(value, ": does not fit a line of 255 bytes: left out");
            return 0;
        }
        bytes_copy(expanded + length, piece, static_cast<std::size_t>(piece_length));
        length += piece_length;
    }
    expanded[length] = '\0';
    if (not_one_word(expanded)) {
        warn_value(value, ": a value with white space, or none, cannot be written: left out");
        return 0;
    }
    return 1;
}

// 1 when the value holds the token %h (not %%h).
static int uses_typed_host(const char* value)
{
    for (const char* p = value; *p != '\0'; ++p)
        if (*p == '%' && *++p == 'h')
            return 1;
    return 0;
}

static void take_down(const char* pattern)
{
    if (!writing)
        return;
    hostname_entry* entry = static_cast<hostname_entry*>(platform_alloc(sizeof(hostname_entry)));
    char* pattern_copy = text_duplicate(pattern);
    char* value_copy = text_duplicate(expanded);
    if (entry == nullptr || pattern_copy == nullptr || value_copy == nullptr) {
        warn_value(expanded, ": no memory left to take it down: left out");
        return;
    }
    *entry = {newest, pattern_copy, value_copy};
    newest = entry;
}

void convert_hostname(const openssh_line& words, const char* line)
{
    if (words.count != 1) {
        warn_start();
        warn_text("HostName takes one value: OpenSSH rejects this line");
        warn_end();
        out_commented(line);
        return;
    }
    if (hostname_for_every_host || context.hostname_done) {
        out_text(hostname_for_every_host ? "# never applies, set above for every host:" :
                                           "# never applies, set above in this section:");
        out_end();
        out_commented(line);
        return;
    }
    context.hostname_done = 1;
    const char* value = words.arguments[0];
    static char every_host[] = "*";
    static char* const every_host_list[] = {every_host};
    char* const* patterns = context.pattern;
    int count = context.patterns;
    if (context.kind == ALL_HOSTS) {
        hostname_for_every_host = 1;
        patterns = every_host_list;
        count = 1;
    }
    // %h is the host as typed: under a pattern of one host, that host.
    int warned = 0;
    for (int i = 0; i < count; ++i) {
        if (!is_literal(patterns[i]) && uses_typed_host(value)) {
            if (!warned++)
                warn_value(value, ": %h under a wildcard pattern cannot be written: left out there");
        } else if (expand(value, patterns[i])) {
            take_down(patterns[i]);
        } else {
            break;
        }
    }
    out_text("# moved to the end, where the last Hostname that applies wins:");
    out_end();
    out_commented(line);
}

void write_hostnames()
{
    if (newest == nullptr)
        return;
    out_end();
    out_text("# HostName lines, the first one of the OpenSSH file last");
    out_end();
    for (hostname_entry* entry = newest; entry != nullptr; entry = entry->next) {
        out_setting("Host", entry->pattern);
        out_setting("Hostname", entry->value);
    }
}

// 0 when no host can match both wildcard patterns: their bytes before the
// first '*', or after the last one, differ somewhere ('?' stands for any).
static int may_overlap(const char* a, const char* b)
{
    for (const char *p = a, *q = b; *p != '*' && *q != '*' && (*p != '\0' || *q != '\0'); ++p, ++q)
        if (*p != *q && *p != '?' && *q != '?')
            return 0;
    const char* p = a + text_length(a);
    const char* q = b + text_length(b);
    while (p != a && q != b && p[-1] != '*' && q[-1] != '*') {
        --p;
        --q;
        if (*p != *q && *p != '?' && *q != '?')
            return 0;
    }
    return 1;
}

// Whether, for some host of `pattern`, OpenSSH's Match host test of
// `value` (the HostName it gave) and the test of the host itself differ.
static int changes_match(const char* pattern, const char* value, const char* match)
{
    int literal = is_literal(pattern);
    if (host_matches_pattern(value, match))
        return !(literal && host_matches_pattern(pattern, match));
    if (literal)
        return host_matches_pattern(pattern, match);
    if (is_literal(match))
        return host_matches_pattern(match, pattern);
    return may_overlap(pattern, match);
}

int hostname_changes_match(const char* const* patterns, int count)
{
    for (hostname_entry* entry = newest; entry != nullptr; entry = entry->next)
        for (int i = 0; i < count; ++i)
            if (patterns[i][0] != '!' && changes_match(entry->pattern, entry->value, patterns[i]))
                return 1;
    return 0;
}
