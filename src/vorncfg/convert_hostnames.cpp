// HostName lines. OpenSSH keeps the first HostName that applies, this
// format the last: each is taken down per pattern and all are written at
// the end in reverse order, %h expanded where the pattern is one host.
#include "common/bytes.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert_output.hpp"
#include "vorncfg/convert_state.hpp"

struct hostname_entry {
    hostname_entry* next; // the one taken down before it
    char* pattern;
    char* value;
};

static hostname_entry* newest;
static int lines_in_file;   // HostName lines that could apply, counted in the first pass
static int lines_seen;
int hostname_met;

void reset_hostnames()
{
    // The entries live until the program ends, like the reader's values.
    newest = nullptr;
    if (!writing)
        lines_in_file = 0;
    lines_seen = 0;
    hostname_met = 0;
}

// Expands %h (the host as typed: the pattern itself) and %% into
// `expanded`. Returns 0, with a warning, for what cannot be written.
static int expand(const char* value, const char* pattern, char* expanded)
{
    std::size_t length = 0;
    for (const char* p = value; *p != '\0'; ++p) {
        const char* piece = p;
        if (*p == '%' && *++p == 'h')
            piece = pattern;
        else if (*p != '%' && p != piece)
            return warn("HostName ", value, ": OpenSSH rejects its % token; left out"), 0;
        std::size_t piece_length = piece == pattern ? text_length(pattern) : 1;
        if (length + piece_length > OUTPUT_LINE_MAX)
            return warn("value ", value, ": not one word of a line; left out"), 0;
        bytes_copy(expanded + length, piece, piece_length);
        length += piece_length;
    }
    expanded[length] = '\0';
    return value_fits(expanded, OUTPUT_LINE_MAX - 13);
}

// 1 when the value holds the token %h (not %%h).
static int uses_typed_host(const char* value)
{
    for (const char* p = value; *p != '\0'; ++p)
        if (*p == '%' && *++p == 'h')
            return 1;
    return 0;
}

static void take_down(const char* pattern, const char* expanded)
{
    if (!writing)
        return;
    hostname_entry* entry = static_cast<hostname_entry*>(platform_alloc(sizeof(hostname_entry)));
    char* pattern_copy = text_duplicate(pattern);
    char* value_copy = text_duplicate(expanded);
    if (entry == nullptr || pattern_copy == nullptr || value_copy == nullptr)
        return warn("no memory", nullptr, LEFT_OUT);
    *entry = {newest, pattern_copy, value_copy};
    newest = entry;
}

void convert_hostname(const char* value, const char* line)
{
    hostname_met = 1;
    if (hostname_for_every_host || context.hostname_done) {
        comment_never_applies(hostname_for_every_host, line);
        return;
    }
    context.hostname_done = 1;
    lines_in_file += !writing;
    ++lines_seen;
    static char every_host[] = "*";
    static char* const every_host_list[] = {every_host};
    char* const* patterns = context.pattern;
    int count = context.patterns;
    if (context.kind == ALL_HOSTS) {
        hostname_for_every_host = 1;
        patterns = every_host_list;
        count = 1;
    }
    // %h is the host as typed: under a pattern of one host, that host. The
    // last HostName of a file that is only %h changes nothing.
    int warned = text_equal(value, "%h") && lines_seen == lines_in_file;
    for (int i = 0; i < count; ++i) {
        if (is_literal(patterns[i]) || !uses_typed_host(value)) {
            char expanded[OUTPUT_LINE_MAX + 1];
            if (!expand(value, patterns[i], expanded))
                break;
            take_down(patterns[i], expanded);
        } else if (!warned++) {
            warn("HostName ", value, ": %h under a wildcard pattern; left out there");
        }
    }
    out_text("# HostName, moved to the end:\n");
    out_commented(line);
}

void write_hostnames()
{
    if (newest == nullptr)
        return;
    out_text("\n# HostName lines: here the last one that applies wins, in OpenSSH the first\n");
    for (hostname_entry* entry = newest; entry != nullptr; entry = entry->next) {
        out_setting("Host", entry->pattern);
        out_setting("Hostname", entry->value);
    }
}
