// Host and Match lines: which sections of the output they open.
#include "common/bytes.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert/output.hpp"
#include "vorncfg/convert/state.hpp"
#include "vorncfg/openssh/values.hpp"

conversion_state conversion;

const char KEPT_KEYWORDS[KEPT_HOSTNAME][5] = {"User", "Port", "Term"};

static const char* skip_stars(const char* pattern)
{
    while (*pattern == '*')
        ++pattern;
    return pattern;
}

// Leaves the section, giving back its copies, and starts one of `kind`
// (a section for every host has the one pattern "*").
static void start_context(context_kind kind)
{
    conversion.section.kind = kind;
    conversion.section.header_due = kind == ALL_HOSTS;
    platform_release(conversion.section.pattern);
    for (char*& kept : conversion.section.kept) {
        platform_release(kept);
        kept = nullptr;
    }
    conversion.section.pattern = kind == ALL_HOSTS ? text_duplicate("*") : nullptr;
    conversion.section.patterns = conversion.section.pattern != nullptr;
}

void start_section_for_every_host()
{
    start_context(ALL_HOSTS);
}

void reset_context()
{
    start_context(ALL_HOSTS);
    for (std::uint8_t& set : conversion.set_for_every_host)
        set = 0;
    conversion.included_under_patterns = 0;
}

void write_due_header()
{
    if (conversion.section.header_due)
        out_host("*");
    conversion.section.header_due = 0;
}

void close_section()
{
    const char* pattern = conversion.section.pattern;
    for (int i = 1; i < conversion.section.patterns; ++i) {
        pattern = next_argument(pattern);
        out_host(pattern);
        for (int k = 0; k < KEPT_HOSTNAME; ++k)
            if (conversion.section.kept[k] != nullptr)
                out_setting(KEPT_KEYWORDS[k], conversion.section.kept[k]);
    }
    start_context(DEAD);
}

// Opens a section for the `count` patterns of `list`, one after another
// (a Host line's arguments, or a Match host list split at its commas).
// Negated patterns cannot be written: the section is opened for the
// others, with a warning.
static void open_patterns(const char* list, int count, const char* line)
{
    const char* negated = nullptr;
    int every_host = 0;
    std::size_t size = arguments_size(list, count);
    char* kept = size != 0 ? static_cast<char*>(platform_alloc(size)) : nullptr;
    if (kept == nullptr && size != 0) {
        convert_warn(NO_MEMORY, nullptr, LEFT_OUT);
        count = 0;
    }
    conversion.section.pattern = kept;
    const char* pattern = list;
    for (int i = 0; i < count; ++i, pattern = next_argument(pattern)) {
        if (pattern[0] == '!') {
            negated = pattern;
        } else if (value_fits(pattern)) {
            kept = text_copy(kept, pattern) + text_length(pattern) + 1;
            ++conversion.section.patterns;
            every_host |= *skip_stars(pattern) == '\0';
        }
    }
    if (conversion.section.patterns == 0) {
        if (line != nullptr)
            out_commented(line);
        return;
    }
    if (negated != nullptr)
        convert_warn(PACKED("negation "), negated, PACKED(": the section applies there too"));
    // A negated catch-all is written as one (after the warning): for this
    // format it sets each setting for every host.
    if (every_host) {
        start_context(ALL_HOSTS);
        write_due_header();
        return;
    }
    conversion.section.kind = PATTERNS;
    out_host(conversion.section.pattern);
}

void convert_host_line(const openssh_line& words, const char* line)
{
    close_section();
    if (words.count == 0)
        convert_warn(PACKED("Host without a pattern: OpenSSH rejects it"));
    open_patterns(words.arguments, words.count, line);
}

void convert_match_line(const openssh_line& words, const char* line)
{
    close_section();
    out_commented(line);
    const char* criterion = words.count > 0 ? words.arguments : "";
    int host = text_equal_folded(criterion, "host");
    if (words.count == 1 && text_equal_folded(criterion, "all")) {
        start_context(ALL_HOSTS);
        write_due_header();
        return;
    }
    if (words.count != 2 || !(host || text_equal_folded(criterion, "originalhost"))) {
        convert_warn(PACKED("Match "), criterion, PACKED(": cannot be written"));
        return;
    }
    if (host && conversion.hostname_met)
        convert_warn(PACKED("Match host tests the HostName above"));
    // Match compares with A-Z folded: the patterns go in lower case, which
    // the host must then be typed in.
    char* list = const_cast<char*>(next_argument(words.arguments));
    int letters;
    int count = split_pattern_list(list, &letters);
    if (letters)
        convert_warn(PACKED("Match host folds case, Host does not"));
    open_patterns(list, count, nullptr);
}
