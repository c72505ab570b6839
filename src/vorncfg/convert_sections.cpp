// Host and Match lines: which sections of the output they open.
#include "common/bytes.hpp"
#include "platform/platform.hpp"
#include "vorncfg/convert_output.hpp"
#include "vorncfg/convert_state.hpp"

convert_context context;
int set_for_every_host[KEPT_COUNT];
int hostname_for_every_host;
int included_under_patterns;
int dead_until_include_ends;

static const char HOST[] = "Host";
static const char OUR_KEYWORDS[KEPT_COUNT][5] = {"User", "Port", "Term"};

int matches_every_host(const char* pattern)
{
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

int is_literal(const char* pattern)
{
    return text_find_first(pattern, '*') == nullptr && text_find_first(pattern, '?') == nullptr;
}

// Leaves the section, giving back its copies.
static void start_context(context_kind kind)
{
    context.kind = kind;
    context.header_due = 0;
    while (context.patterns != 0)
        platform_release(context.pattern[--context.patterns]);
    context.hostname_done = 0;
    for (char*& kept : context.kept) {
        platform_release(kept);
        kept = nullptr;
    }
}

void reset_context()
{
    start_context(ALL_HOSTS);
    context.header_due = 1;
    for (int& set : set_for_every_host)
        set = 0;
    hostname_for_every_host = 0;
    included_under_patterns = 0;
    dead_until_include_ends = 0;
}

void write_due_header()
{
    if (context.header_due)
        out_setting(HOST, "*");
    context.header_due = 0;
}

void close_section()
{
    for (int i = 1; i < context.patterns; ++i) {
        out_setting(HOST, context.pattern[i]);
        for (int k = 0; k < KEPT_COUNT; ++k)
            if (context.kept[k] != nullptr)
                out_setting(OUR_KEYWORDS[k], context.kept[k]);
    }
    start_context(DEAD);
}

// Opens a section for the patterns of `list` (a Host line's arguments, or
// a Match host list split at its commas). Negated patterns cannot be
// written: the section is opened for the others, with a warning. Returns
// the patterns taken.
static int open_patterns(const char* const* list, int count)
{
    const char* negated = nullptr;
    int every_host = 0;
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        const char* pattern = list[i];
        if (pattern[0] == '!') {
            negated = pattern;
        } else if (not_one_word(pattern) || text_length(pattern) > OUTPUT_LINE_MAX - 5) {
            warn("pattern ", pattern, " cannot be written: left out");
        } else if ((context.pattern[taken] = text_duplicate(pattern)) != nullptr) {
            every_host |= matches_every_host(pattern);
            context.patterns = ++taken;
        }
    }
    if (taken == 0)
        return 0;
    if (negated != nullptr)
        warn("negation ", negated, " cannot be written: the section applies there too");
    if (every_host && negated == nullptr) {
        start_context(ALL_HOSTS); // the copies are not needed
        context.header_due = 1;
        write_due_header();
        return taken;
    }
    context.kind = PATTERNS;
    out_setting(HOST, context.pattern[0]);
    return taken;
}

// Host or Match inside a file included under a section for some hosts.
static int refused_in_include(const char* line)
{
    if (!included_under_patterns)
        return 0;
    if (!dead_until_include_ends)
        warn("Host or Match in a file included under Host: left out to its end");
    dead_until_include_ends = 1;
    out_commented(line);
    return 1;
}

void convert_host_line(const openssh_line& words, const char* line)
{
    if (refused_in_include(line))
        return;
    close_section();
    if (words.count != 1)
        out_commented(line);
    if (words.count == 0)
        warn("Host without a pattern: OpenSSH rejects it");
    if (open_patterns(words.arguments, words.count) == 0 && words.count == 1)
        out_commented(line);
}

// Patterns of a Match host list compare with A-Z folded: they are written
// in lower case, which the host must then be typed in.
static int fold_to_lower(char* pattern)
{
    int letters = 0;
    for (; *pattern != '\0'; ++pattern) {
        unsigned char folded = static_cast<unsigned char>(*pattern | 0x20);
        if (folded >= 'a' && folded <= 'z') {
            *pattern = static_cast<char>(folded);
            letters = 1;
        }
    }
    return letters;
}

static int split_list(char* list, const char** items)
{
    int count = 0;
    while (count < SECTION_PATTERNS_MAX) {
        items[count++] = list;
        char* comma = text_find_first(list, ',');
        if (comma == nullptr)
            break;
        *comma = '\0';
        list = comma + 1;
    }
    return count;
}

void convert_match_line(const openssh_line& words, const char* line)
{
    if (refused_in_include(line))
        return;
    close_section();
    out_commented(line);
    const char* criterion = words.count > 0 ? words.arguments[0] : "";
    if (words.count == 1 && text_equal_folded(criterion, "all")) {
        start_context(ALL_HOSTS);
        context.header_due = 1;
        write_due_header();
        return;
    }
    int original = text_equal_folded(criterion, "originalhost");
    if (words.count != 2 || !(original || text_equal_folded(criterion, "host"))) {
        warn("Match ", criterion, words.count > 2 ? " and more: cannot be written" : ": cannot be written");
        return;
    }
    char* list = const_cast<char*>(words.arguments[1]);
    int letters = fold_to_lower(list);
    const char* items[SECTION_PATTERNS_MAX];
    int count = split_list(list, items);
    if (!original && hostname_met)
        warn("Match host after a HostName: OpenSSH tests that name, here the host typed");
    if (letters)
        warn("Match host folds case: here only lower case hosts match");
    open_patterns(items, count);
}
