// HostName lines. OpenSSH keeps the first HostName that applies, this
// format the last: each is taken down per pattern and all are written at
// the end in reverse order, %h expanded where the pattern is one host.
#include "common/bytes.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert/output.hpp"
#include "vorncfg/convert/state.hpp"
#include "vorncfg/openssh/values.hpp"

// One block: the entry, then its pattern and its value (whose %h and %%
// are expanded when it is written), each ended by a zero byte.
struct hostname_entry {
    hostname_entry* next; // the one taken down before it
};


static hostname_entry* newest;

void reset_hostnames()
{
    // The entries live until the program ends, like the reader's values.
    newest = nullptr;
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

static void take_down(const char* pattern, const char* value)
{
    std::size_t pattern_size = text_length(pattern) + 1;
    hostname_entry* entry =
        static_cast<hostname_entry*>(platform_alloc(sizeof(hostname_entry) + pattern_size + text_length(value) + 1));
    if (entry == nullptr)
        return convert_warn("no memory", nullptr, LEFT_OUT);
    entry->next = newest;
    text_copy(text_copy(reinterpret_cast<char*>(entry + 1), pattern) + pattern_size, value);
    newest = entry;
}

void convert_hostname(const char* value, const char* line)
{
    conversion.hostname_met = 1;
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
        convert_warn("HostName ", value, ": unknown % token");
    const char* pattern = conversion.section.pattern;
    for (int i = 0; i < conversion.section.patterns && tokens >= 0 && value_fits(value); ++i, pattern = next_argument(pattern)) {
        if (tokens != 0 && !is_literal(pattern)) {
            if (!warned++)
                convert_warn("HostName ", value, ": %h under a wildcard: left out there");
        } else if (text_length(value) + tokens * text_length(pattern) > OUTPUT_LINE_MAX - 15) {
            convert_warn("HostName ", value, ": not one word of at most 240 bytes");
            break;
        } else if (conversion.writing) {
            take_down(pattern, value);
        }
    }
    out_commented(line);
}

void write_hostnames()
{
    if (newest != nullptr)
        out_text("\n# HostName: here the last that applies wins\n");
    for (hostname_entry* entry = newest; entry != nullptr; entry = entry->next) {
        const char* pattern = reinterpret_cast<const char*>(entry + 1);
        out_host(pattern);
        out_text("    Hostname ");
        for (const char* p = next_argument(pattern); *p != '\0'; ++p) {
            char byte[2] = {*p, '\0'};
            if (*p == '%' && *++p == 'h')
                out_text(pattern);
            else
                out_text(byte);
        }
        out_text("\n");
    }
}
