// Lines outside an applying section, judged where they stand in the block:
// only a section line whose pattern may match the host can matter there.
#include "config/reader.hpp"

#include "common/bytes.hpp"
#include "config/host_pattern.hpp"

// A plain line lies whole in the block, ended by a line feed, and holds
// no CR but one right before that line feed, judged within the bytes a
// line keeps (its first CONFIG_LINE_SIZE - 1): read into the line buffer,
// its text is its bytes as they stand, up to the CR LF or the LF. Outside
// an applying section a line is judged where it stands, by scans that
// stop at every CR, as far as it is plain: plain_up_to tells whether the
// line starting at `line` is plain up to and including `stop`, the byte
// a scan stopped at (a CR before the line feed reads like the line feed).
// The judgement rests on the bytes before `stop` and on `stop` itself,
// and a plain line gives the one the line read would get; where the line
// is not plain that far, it is read.
static inline int plain_up_to(const unsigned char* line, const unsigned char* stop, const unsigned char* line_feed)
{
    return stop - line < CONFIG_LINE_SIZE - 1 && (*stop != '\r' || stop + 1 == line_feed);
}

// 1 for tab, vertical tab, form feed and space: the white space a plain
// line can hold before its line feed.
static inline int is_blank(unsigned char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f';
}

// For a line whose first byte that is not blank, at `p`, is the section
// keyword's first letter: the byte at which the line is told apart from a
// section line whose pattern may match the host, or null when it may be
// one. A pattern is compared with a plain host as it is scanned (its
// first four bytes at once), so that a byte that differs before the first
// '*' settles the line; other patterns go whole to host_may_match.
static const unsigned char* section_stop(const unsigned char* p, const unsigned char* line_feed, const judged_host* host)
{
    if (line_feed - p < SECTION_KEYWORD_LENGTH + 2)
        return p; // no room for the keyword, a blank and a pattern, read or not
    if (folded_word_at(p) != SECTION_WORD) {
        // The first byte is the keyword's: one of the next three differs.
        const unsigned char* q = p + 1;
        while ((*q | 0x20) == (SECTION_KEYWORD[q - p] | 0x20))
            ++q;
        return q;
    }
    p += SECTION_KEYWORD_LENGTH;
    if (!is_blank(*p))
        return p; // another keyword, or the keyword alone
    do
        ++p;
    while (is_blank(*p));
    const unsigned char* pattern = p;
    if (host->plain) {
        const char* h = host->name;
        // Where the pattern begins like the host, the bytes of its first
        // four that equal the host's are plain ones: passed at once.
        if (*p == *h && host->end - h >= 4 && line_feed - p >= 4) {
            std::uint32_t differ = word_at(p) ^ word_at(h);
            int equal = differ == 0 ? 4 : __builtin_ctz(differ) / 8;
            p += equal;
            h += equal;
        }
        for (;; ++p, ++h) {
            unsigned char byte = *p;
            if (byte == static_cast<unsigned char>(*h)) {
                if (byte == '\0')
                    return nullptr; // the pattern's text ends with the host's
                continue;
            }
            if (byte == '?' && *h != '\0')
                continue;
            if (byte == '*')
                break;
            if (!is_token_byte(byte) && *h == '\0')
                return nullptr; // the pattern ends with the host
            return p; // a byte that differs, or the pattern's end before the host's
        }
    }
    while (is_token_byte(*p))
        ++p;
    return host_may_match(host->name, reinterpret_cast<const char*>(pattern), static_cast<std::size_t>(p - pattern))
               ? nullptr
               : p;
}

// For the line [line, line_feed), met outside an applying section, where
// only a section line whose pattern may match the host can matter: 1 when
// it is plain far enough to tell that it is none, 0 when it must be read.
// Indentation is skipped four spaces at a time; most lines differ from the
// section keyword at their first byte.
static int passes_over(const unsigned char* line, const unsigned char* line_feed, const judged_host* host)
{
    const unsigned char* p = line;
    // Words of four spaces, each wholly before the line feed (compared as
    // addresses: line_feed - 4 would point before a line's block when the
    // line is shorter).
    const std::uintptr_t last_word = reinterpret_cast<std::uintptr_t>(line_feed) - 4;
    while (reinterpret_cast<std::uintptr_t>(p) <= last_word && word_at(p) == word_at("    "))
        p += 4;
    while (is_blank(*p))
        ++p;
    if ((*p | 0x20) != (SECTION_KEYWORD[0] | 0x20))
        return plain_up_to(line, p, line_feed); // a blank line, or another keyword
    p = section_stop(p, line_feed, host);
    return p != nullptr && plain_up_to(line, p, line_feed);
}

// The lines [stream->next, next) were passed over unread. Where a Ctrl-Z
// stands among them the text ends there, and the line that holds it,
// which ends at the Ctrl-Z, is read after all: the stream is moved to it,
// else to `next`. Kept out of line: one copy serves both call sites, and
// the loop around them keeps its registers.
__attribute__((noinline)) static void settle_passed_lines(config_stream* stream, const unsigned char* next)
{
    const unsigned char* ctrl_z = end_at_ctrl_z(stream, stream->next, next);
    if (ctrl_z != nullptr)
        for (next = ctrl_z; next != stream->next && next[-1] != '\n';)
            --next;
    stream->next = next;
}

void pass_over_lines(config_stream* stream, const judged_host* host)
{
    const unsigned char* next = stream->next;
    for (;;) {
        if (next == stream->end) {
            settle_passed_lines(stream, next);
            if (!next_config_block(stream))
                return;
            next = stream->next;
        }
        // There is a byte at `next`: memchr is handed no empty run.
        auto line_feed = static_cast<const unsigned char*>(__builtin_memchr(next, '\n', static_cast<std::size_t>(stream->end - next)));
        if (line_feed == nullptr || !passes_over(next, line_feed, host))
            break;
        next = line_feed + 1;
    }
    settle_passed_lines(stream, next);
}
