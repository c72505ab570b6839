// HostName lines. OpenSSH keeps the first HostName that applies, this
// format the last: each is taken down per pattern and all are written at
// the end in reverse order, %h expanded where the pattern is one host.
#include "common/bytes.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert/output.hpp"
#include "vorncfg/convert/state.hpp"
#include "vorncfg/openssh/values.hpp"

PACKED_TEXT(HOSTNAME_NAMED, "HostName ");

// The entries grow with the input: each is a record of the spool, the
// place of the one taken down before it (0: none), then the pattern and
// the value with their terminators.
static unsigned long newest;
static const int PLACE_SIZE = sizeof newest;

void reset_hostnames()
{
    newest = 0;
    conversion.hostname_met = 0;
}

// The number of %h tokens in the value, or -1 for a % token OpenSSH does
// not take here (only %h, the host as typed, and %%).
static int typed_host_tokens(const char* value)
{
    int count = 0;
    for (; *value != '\0'; ++value)
        if (*value == '%' && *++value != '%') {
            if (*value != 'h')
                return -1;
            ++count;
        }
    return count;
}

// Takes down the pattern and the value, whose %h and %% are expanded when
// it is written.
static void take_down(const char* pattern, const char* value)
{
    char entry[PLACE_SIZE + 2 * OUTPUT_LINE_MAX];
    bytes_copy(entry, &newest, PLACE_SIZE);
    char* end = entry + PLACE_SIZE;
    const char* texts[2] = {pattern, value};
    for (const char* text : texts)
        while ((*end++ = *text++) != '\0') {
        }
    unsigned long place = spool_append(SPOOL_HOSTNAME, entry, static_cast<unsigned>(end - entry));
    if (place != 0)
        newest = place;
}

void convert_hostname(const char* value, const char* line)
{
    if (conversion.set_for_every_host[KEPT_HOSTNAME] || conversion.section.kept[KEPT_HOSTNAME] != nullptr)
        return comment_never_applies(line);
    if (refused_as_option("HostName", value))
        return out_commented(line);
    conversion.section.kept[KEPT_HOSTNAME] = text_duplicate(value);
    conversion.set_for_every_host[KEPT_HOSTNAME] |= conversion.section.kind == ALL_HOSTS;
    // %h is the host as typed: under a pattern of one host, that host.
    int tokens = typed_host_tokens(value);
    int warned = 0;
    if (tokens < 0)
        convert_warn(HOSTNAME_NAMED, value, PACKED(": unknown % token"));
    const char* pattern = conversion.section.pattern;
    for (int i = 0; i < conversion.section.patterns && tokens >= 0 && value_fits(value); ++i, pattern = next_argument(pattern)) {
        if (tokens != 0 && !is_literal(pattern)) {
            if (!warned++)
                convert_warn(HOSTNAME_NAMED, value, PACKED(": %h under a wildcard: left out there"));
        } else if (text_length(value) + tokens * text_length(pattern) > OUTPUT_LINE_MAX - 15) {
            convert_warn(HOSTNAME_NAMED, value, NOT_ONE_WORD);
            break;
        } else {
            take_down(pattern, value);
        }
    }
    out_commented(line);
}

void write_hostnames()
{
    if (newest != 0)
        out_text(PACKED("\n# HostName: here the last that applies wins\n"));
    char entry[PLACE_SIZE + 2 * OUTPUT_LINE_MAX];
    for (; newest != 0; bytes_copy(&newest, entry, PLACE_SIZE)) {
        spool_read(newest, entry);
        const char* pattern = entry + PLACE_SIZE;
        out_host(pattern);
        out_text("    Hostname ");
        // The value holds no % but in %h and %%: each text before one is
        // ended there in the entry, and written whole.
        for (char* p = const_cast<char*>(next_argument(pattern));; p += 2) {
            char* token = text_find_first(p, '%');
            if (token != nullptr)
                *token = '\0';
            out_text(p);
            if (token == nullptr)
                break;
            out_text(token[1] == 'h' ? pattern : "%");
            p = token;
        }
        out_text("\n");
    }
}
