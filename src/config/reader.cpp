#include "config/reader.hpp"

#include "common/bytes.hpp"
#include "config/host_pattern.hpp"
#include "config/keywords.hpp"
#include "config/observer.hpp"

const char SECTION_KEYWORD[] = "Host";

// Where a stream points before its first block: an empty run, never null
// (memchr is not given a null pointer even for no bytes).
static const unsigned char NO_BYTES[1] = {0};

void start_config_stream(config_stream* stream, platform_file* file)
{
    stream->file = file;
    stream->next = stream->end = NO_BYTES;
    stream->ended = 0;
}

// Fetches the next block. Returns 0 when there is none.
static int next_block(config_stream* stream)
{
    if (stream->ended)
        return 0;
    const unsigned char* data;
    int count = platform_read_block(stream->file, &data);
    if (count <= 0) {
        stream->ended = count;
        return 0;
    }
    stream->next = data;
    stream->end = data + count;
    return 1;
}

// Appends the bytes of [p, stop) to the line at `out`, dropping every CR
// and keeping nothing at or past `last`: the rest of a long line is not
// looked at, only handed to the observer (which is told of every call). Returns the new end of the line.
// Kept out of line: one copy serves both call sites.
__attribute__((noinline)) static char* append_bytes(char* out, char* last, const unsigned char* p, const unsigned char* stop)
{
    while (p != stop && out != last) {
        const unsigned char* cr = bytes_find(p, stop, '\r');
        const unsigned char* run_end = cr != nullptr ? cr : stop;
        std::size_t room = static_cast<std::size_t>(last - out);
        std::size_t count = static_cast<std::size_t>(run_end - p);
        if (count > room)
            count = room;
        bytes_copy(out, p, count);
        out += count;
        p += count;
        if (p == cr) // the whole run fitted: step over its CR
            ++p;
    }
    observe_line_cut(p, stop); // told even of no bytes: one call, no test
    return out;
}

char* read_config_line(config_stream* stream, char* buffer, int size)
{
    char* out = buffer;
    char* const last = buffer + size - 1; // reserved for the terminator
    char* result = buffer;
    for (;;) {
        const unsigned char* line_feed = bytes_find(stream->next, stream->end, '\n');
        if (line_feed != nullptr) {
            out = append_bytes(out, last, stream->next, line_feed);
            stream->next = line_feed + 1;
            break;
        }
        out = append_bytes(out, last, stream->next, stream->end);
        stream->next = stream->end;
        if (!next_block(stream)) {
            if (stream->ended == PLATFORM_READ_ERROR)
                out = buffer;
            result = nullptr;
            break;
        }
    }
    *out = '\0';
    observe_line_read(stream, buffer, out);
    return result;
}

int is_blank_or_comment(const char* line)
{
    while (is_white_space(static_cast<unsigned char>(*line)))
        ++line;
    return *line == '\0' || *line == '#';
}

int split_keyword_value(char* line, char** keyword, char** value)
{
    char* p = skip_white_space(line);
    if (*p == '\0')
        return 0;
    *keyword = p;
    p = skip_token(p);
    if (*p == '\0')
        return 0;
    char* keyword_end = p;
    p = skip_white_space(p);
    if (*p == '\0')
        return 0;
    *value = p;
    p = skip_token(p);
    *keyword_end = '\0';
    *p = '\0';
    return 1;
}

// 1 when the line's first token is the section keyword, A-Z folded.
static int opens_section(const char* line)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(line);
    while (is_white_space(*p))
        ++p;
    // The keyword is all letters: OR-ing in 0x20 folds exactly A-Z.
    for (const char* k = SECTION_KEYWORD; *k != '\0'; ++k, ++p)
        if ((*p | 0x20) != (*k | 0x20))
            return 0;
    return !is_token_byte(*p);
}

// The first byte of [p, end) that is not white space, or `end`.
static const unsigned char* skip_raw_white_space(const unsigned char* p, const unsigned char* end)
{
    while (p != end && is_white_space(*p))
        ++p;
    return p;
}

// 0 when the raw line [p, end) (no line feed in it) cannot be a section
// line: without its CRs, its first token is not the section keyword. 1
// when it may be; only reading it whole can tell.
static int may_open_section(const unsigned char* p, const unsigned char* end)
{
    p = skip_raw_white_space(p, end); // a CR here is dropped or blank alike
    // Most lines fail on their first byte, which the skip leaves no CR on.
    // A CR inside the keyword is dropped when the line is read: read it.
    if (p == end || (*p | 0x20) != (SECTION_KEYWORD[0] | 0x20))
        return 0;
    for (const char* k = SECTION_KEYWORD + 1; *k != '\0'; ++k) {
        if (++p == end)
            return 0;
        if (*p == '\r')
            return 1;
        if ((*p | 0x20) != (*k | 0x20))
            return 0;
    }
    ++p;
    return p == end || !is_token_byte(*p);
}

// For a raw line [p, end) (no line feed in it) that may open a section: 1
// when the line reads as its bytes stand (no CR but one at its end, and
// short enough to be kept whole) and its pattern cannot match `host`, so
// the section it opens cannot apply. 0 when only reading it can tell.
static int section_cannot_apply(const unsigned char* p, const unsigned char* end, const char* host)
{
    if (end != p && end[-1] == '\r')
        --end;
    if (end - p >= CONFIG_LINE_SIZE || bytes_find(p, end, '\r') != nullptr)
        return 0;
    p = skip_raw_white_space(p, end);
    const std::size_t keyword_length = sizeof SECTION_KEYWORD - 1;
    if (static_cast<std::size_t>(end - p) < keyword_length) // a CR cut the keyword short
        return 0;
    p += keyword_length;
    const unsigned char* pattern = skip_raw_white_space(p, end);
    p = pattern;
    while (p != end && is_token_byte(*p))
        ++p;
    return p != pattern && !host_may_match(host, reinterpret_cast<const char*>(pattern), static_cast<std::size_t>(p - pattern));
}

// Outside an applying section only a section line can matter, and only
// one whose pattern may match `host`: when the next line lies whole in
// the current block and is neither, moves past it and returns 1. Returns
// 0 when the line must be read.
static int skip_line_outside_section(config_stream* stream, const char* host)
{
    if (stream->next == stream->end && !next_block(stream))
        return 0;
    const unsigned char* line_feed = bytes_find(stream->next, stream->end, '\n');
    if (line_feed == nullptr)
        return 0;
    if (may_open_section(stream->next, line_feed) && !section_cannot_apply(stream->next, line_feed, host))
        return 0;
    stream->next = line_feed + 1;
    return 1;
}

// One line of the file: a Host line decides whether the section that it
// opens applies; a setting inside an applying section is applied.
static void process_line(char* line, const char* host, int* section_matches)
{
    int section = opens_section(line);
    if (!section && !*section_matches)
        return;
    char* keyword;
    char* value;
    if (is_blank_or_comment(line) || !split_keyword_value(line, &keyword, &value))
        return;
    if (section) {
        *section_matches = host_matches_pattern(host, value);
        observe_section(*section_matches);
    } else
        apply_setting(keyword, value);
}

void read_config_file(const char* name, const char* host)
{
    platform_file* file = platform_open_text(name);
    int every_line = observe_config_file(name, file);
    if (file == nullptr)
        return;
    config_stream stream;
    start_config_stream(&stream, file);
    int section_matches = 0;
    char line[CONFIG_LINE_SIZE];
    // The last line counts even without a line feed after it; after a read
    // error the line buffer is empty.
    for (int more = 1; more;) {
        if (!section_matches && !every_line && skip_line_outside_section(&stream, host))
            continue;
        more = read_config_line(&stream, line, CONFIG_LINE_SIZE) != nullptr;
        process_line(line, host, &section_matches);
    }
    platform_close(file);
}
