// Setting lines: User, Port and SetEnv TERM become ours, the route is
// warned about, every other OpenSSH setting is counted and left out.
#include "common/bytes.hpp"
#include "vorncfg/convert_keywords.hpp"
#include "vorncfg/convert_output.hpp"
#include "vorncfg/convert_state.hpp"

static const int UNUSED_KINDS_MAX = 128;
static const int SUMMARY_WRAP_COLUMN = 78;

// The keywords in the order first met, and the lines of each.
static const char* unused_keyword[UNUSED_KINDS_MAX];
static unsigned unused_lines[UNUSED_KINDS_MAX];
static int unused_kinds;

void reset_unused()
{
    unused_kinds = 0;
}

static void count_unused(const char* keyword)
{
    if (writing)
        return;
    int kind = 0;
    while (kind < unused_kinds && unused_keyword[kind] != keyword)
        ++kind;
    if (kind == UNUSED_KINDS_MAX)
        return;
    if (kind == unused_kinds) {
        unused_keyword[unused_kinds++] = keyword;
        unused_lines[kind] = 0;
    }
    ++unused_lines[kind];
}

int value_fits(const char* value, std::size_t room)
{
    if (not_one_word(value))
        warn("value ", value, ": white space, or none, cannot be written: left out");
    else if (text_length(value) > room)
        warn("value ", value, ": longer than a line: left out");
    else
        return 1;
    return 0;
}

void comment_never_applies(int for_every_host, const char* line)
{
    out_text(for_every_host ? "# never applies, set above for every host:\n" :
                              "# never applies, set above in this section:\n");
    out_commented(line);
}

// First value wins, in OpenSSH's reading and in ours: the first line of a
// section is written; later ones, and any after a section for every host
// set it, never apply and stay as comments.
static void convert_first_wins(kept_setting slot, const char* keyword, const char* value, const char* line)
{
    if (!value_fits(value, OUTPUT_LINE_MAX - 9)) {
        out_commented(line);
    } else if (set_for_every_host[slot] || context.kept[slot] != nullptr) {
        comment_never_applies(set_for_every_host[slot], line);
    } else {
        write_due_header();
        out_setting(keyword, value);
        context.kept[slot] = text_duplicate(value);
        set_for_every_host[slot] |= context.kind == ALL_HOSTS;
    }
}

// The value of TERM among SetEnv's NAME=VALUE arguments, or null.
static const char* term_of(const openssh_line& words)
{
    static const char TERM[] = "TERM=";
    for (int i = 0; i < words.count; ++i) {
        const char* argument = words.arguments[i];
        int n = 0;
        while (n < 5 && argument[n] == TERM[n])
            ++n;
        if (n == 5)
            return argument + 5;
    }
    return nullptr;
}

void convert_setting(const openssh_line& words, const char* line)
{
    const char* keyword = openssh_spelling(words.keyword);
    if (keyword == nullptr) {
        warn("unknown keyword ", words.keyword, ": OpenSSH rejects it; left out");
        out_commented(line);
        return;
    }
    const char* value = words.count > 0 ? words.arguments[0] : "";
    int user = text_equal_folded(keyword, "User");
    int proxy = text_equal_folded(keyword, "ProxyJump") || text_equal_folded(keyword, "ProxyCommand");
    const char* term = text_equal_folded(keyword, "SetEnv") ? term_of(words) : nullptr;
    if (text_equal_folded(keyword, "HostName")) {
        convert_hostname(words, line);
    } else if ((user || text_equal_folded(keyword, "Port")) && words.count != 1) {
        warn(keyword, nullptr, " takes one value: OpenSSH rejects the line");
        out_commented(line);
    } else if (user || text_equal_folded(keyword, "Port")) {
        convert_first_wins(user ? KEPT_USER : KEPT_PORT, user ? "User" : "Port", value, line);
    } else if (term != nullptr) {
        convert_first_wins(KEPT_TERM, "Term", term, line);
    } else if (proxy) {
        if (!text_equal(value, "none"))
            warn(keyword, nullptr, ": OpenSSH goes through another host; the backend connects directly");
        out_commented(line);
    } else {
        count_unused(keyword);
    }
}

static int number_width(unsigned number)
{
    int width = 1;
    while (number >= 10) {
        number /= 10;
        ++width;
    }
    return width;
}

void write_unused_summary()
{
    unsigned total = 0;
    for (int i = 0; i < unused_kinds; ++i)
        total += unused_lines[i];
    if (total == 0)
        return;
    out_text("# ");
    out_number(total);
    out_text(total == 1 ? " line" : " lines");
    out_text(" of OpenSSH settings this format does not use:");
    int column = 50 + (total != 1) + number_width(total);
    // Most lines first; among equals, the keyword met first.
    for (int left = unused_kinds; left != 0; --left) {
        int best = -1;
        for (int i = 0; i < unused_kinds; ++i)
            if (unused_lines[i] != 0 && (best < 0 || unused_lines[i] > unused_lines[best]))
                best = i;
        int width = static_cast<int>(text_length(unused_keyword[best])) + 5 + number_width(unused_lines[best]);
        if (column + width > SUMMARY_WRAP_COLUMN) {
            out_text("\n#  ");
            column = 3;
        }
        out_text(" ");
        out_text(unused_keyword[best]);
        out_text(" (");
        out_number(unused_lines[best]);
        out_text(left == 1 ? ")" : "),");
        column += width;
        unused_lines[best] = 0;
    }
    out_end();
}
