// Setting lines: User, Port and SetEnv TERM become ours, the route is
// warned about, every other OpenSSH setting is counted and left out.
#include <cstdint>

#include "common/bytes.hpp"
#include "vorncfg/convert/output.hpp"
#include "vorncfg/convert/state.hpp"
#include "vorncfg/openssh/keywords.hpp"
#include "vorncfg/openssh/values.hpp"
#include "vorncfg/report/report.hpp"

// The keywords in the order first met, and the lines of each,
// UNUSED_KINDS_MAX of each.
static const char** unused_keyword;
static unsigned* unused_lines;
static int unused_kinds;

void use_unused_buffer(char* buffer)
{
    unused_keyword = reinterpret_cast<const char**>(buffer);
    unused_lines = reinterpret_cast<unsigned*>(buffer + UNUSED_KINDS_MAX * sizeof(const char*));
    unused_kinds = 0;
}

static void count_unused(const char* keyword)
{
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

PACKED_TEXT(REFUSED, " beginning with '-': the front end refuses it");

// First value wins, in OpenSSH's reading and in ours: the first line of a
// section is written; later ones, and any after a section for every host
// set it, never apply and stay as comments.
static void convert_first_wins(int slot, const char* value, const char* line)
{
    if (!value_fits(value)) {
        out_commented(line);
    } else if (conversion.set_for_every_host[slot] || conversion.section.kept[slot] != nullptr) {
        comment_never_applies(line);
    } else {
        write_due_header();
        out_setting(KEPT_KEYWORDS[slot], value);
        conversion.section.kept[slot] = text_duplicate(value);
        conversion.set_for_every_host[slot] |= conversion.section.kind == ALL_HOSTS;
    }
}

// In the order of `keyword_kind`: their places in OpenSSH's table.
static constexpr std::uint8_t KINDS[] = {
    openssh_place("Host"),     openssh_place("Match"),  openssh_place("Include"),   openssh_place("User"),
    openssh_place("Port"),     openssh_place("Hostname"), openssh_place("SetEnv"), openssh_place("ProxyJump"),
    openssh_place("ProxyCommand")};

keyword_kind kind_of(int index)
{
    int kind = HOST;
    while (kind != OTHER && KINDS[kind] != index)
        ++kind;
    return static_cast<keyword_kind>(kind);
}

bool refused_as_option(const char* keyword, const char* value)
{
    if (value[0] != '-' || value[1] == '\0')
        return 0;
    convert_warn(ascii_text(keyword), nullptr, REFUSED);
    return 1;
}

void convert_setting(int index, const openssh_line& words, const char* line)
{
    keyword_kind kind = kind_of(index);
    const char* value = words.count > 0 ? words.arguments : "";
    const char* term = openssh_term_setting(words);
    char digits[8];
    if (kind == HOST_NAME) {
        convert_hostname(value, line);
    } else if (kind == PORT) {
        long port = openssh_port(value);
        convert_first_wins(KEPT_PORT, decimal_digits(static_cast<unsigned long>(port), digits + sizeof digits - 1),
                           line);
    } else if (kind == USER) {
        if (refused_as_option("User", value))
            out_commented(line);
        else
            convert_first_wins(KEPT_USER, value, line);
    } else if (kind == SET_ENV && term != nullptr) {
        convert_first_wins(KEPT_TERM, term, line);
    } else if (kind == PROXY_JUMP || kind == PROXY_COMMAND) {
        if (!text_equal(value, "none"))
            convert_warn(PACKED("OpenSSH goes via "), join_arguments(words), CONNECTS_DIRECTLY);
        out_commented(line);
    } else {
        int current = openssh_current(index);
        count_unused(openssh_keyword_at(current >= 0 ? current : index));
    }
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
    out_text(PACKED(" lines of OpenSSH settings this format does not use:"));
    // Most lines first; among equals, the keyword met first.
    for (int left = unused_kinds; left != 0; --left) {
        int best = 0;
        for (int i = 1; i < unused_kinds; ++i)
            if (unused_lines[i] > unused_lines[best])
                best = i;
        out_text(left % 3 == unused_kinds % 3 ? "\n#   " : " ");
        out_text(unused_keyword[best]);
        out_text(" (");
        out_number(unused_lines[best]);
        out_text(left == 1 ? ")\n" : "),");
        unused_lines[best] = 0;
    }
}
