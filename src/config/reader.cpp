#include "config/reader.hpp"

#include "common/bytes.hpp"
#include "config/host_pattern.hpp"
#include "config/keywords.hpp"
#include "config/observer.hpp"

const char SECTION_KEYWORD[] = "Host";
static const long SECTION_KEYWORD_LENGTH = sizeof SECTION_KEYWORD - 1;

// Where a stream points before its first block: an empty run, never null
// (memchr is not given a null pointer even for no bytes).
static const unsigned char NO_BYTES[1] = {0};

void start_config_stream(config_stream* stream, platform_file* file)
{
    stream->file = file;
    stream->next = stream->end = NO_BYTES;
    stream->over = stream->ended = 0;
}

// Fetches the next block. Returns 0 when there is none; from then on the
// platform is not asked again.
static int next_block(config_stream* stream)
{
    if (stream->over)
        return 0;
    const unsigned char* data;
    int count = platform_read_block(stream->file, &data);
    if (count <= 0) {
        stream->over = 1;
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

int find_tokens(const char* line, const char* end, line_token* tokens, int wanted)
{
    int found = 0;
    for (const char* p = line; found < wanted; ++found) {
        p = skip_white_space(p, end);
        if (p == end || *p == '\0')
            break;
        tokens[found].begin = p;
        tokens[found].end = p = skip_token(p, end);
    }
    return found;
}

// Where the text at `p` parts from the section keyword, A-Z folded: the
// first byte that differs, or the byte after the keyword. Unrolled, each
// byte is compared with a constant; kept out of line, one copy serves
// the lines judged in place and the lines read.
__attribute__((noinline)) static const char* section_keyword_stop(const char* p, const char* end)
{
    // The keyword is all letters: OR-ing in 0x20 folds exactly A-Z.
#pragma GCC unroll 4
    for (long i = 0; i < SECTION_KEYWORD_LENGTH; ++i, ++p)
        if (p == end || (*p | 0x20) != (SECTION_KEYWORD[i] | 0x20))
            break;
    return p;
}

int is_section_keyword(const char* token, const char* token_end)
{
    return section_keyword_stop(token, token_end) == token_end && token_end - token == SECTION_KEYWORD_LENGTH;
}

// For a section line in [line, end) (its first token the section
// keyword, a second token after it): returns the pattern, the second
// token, and *stop is the byte after it. For any other line, "Host"
// without a pattern among them: returns null, and *stop is the byte at
// which the line was told apart (`end` at the latest). Either way the
// answer rests on the bytes before *stop and on *stop itself, and on no
// other. It tells the lines apart as find_tokens and is_section_keyword
// do, stopping as soon as the answer is known.
static const char* section_pattern(const char* line, const char* end, const char** stop)
{
    const char* keyword = skip_white_space(line, end);
    const char* p = *stop = section_keyword_stop(keyword, end);
    if (p - keyword != SECTION_KEYWORD_LENGTH || (p != end && is_token_byte(static_cast<unsigned char>(*p))))
        return nullptr;
    const char* pattern = skip_white_space(p, end);
    *stop = skip_token(pattern, end);
    return *stop != pattern ? pattern : nullptr;
}

int is_blank_or_comment(const char* line)
{
    line_token first;
    return find_tokens(line, line + text_length(line), &first, 1) == 0 || *first.begin == '#';
}

void end_tokens(char* line, const line_token* tokens, int count)
{
    for (int i = 0; i < count; ++i)
        line[tokens[i].end - line] = '\0';
}

int split_keyword_value(char* line, char** keyword, char** value)
{
    line_token tokens[2];
    if (find_tokens(line, line + text_length(line), tokens, 2) != 2)
        return 0;
    end_tokens(line, tokens, 2);
    *keyword = line + (tokens[0].begin - line);
    *value = line + (tokens[1].begin - line);
    return 1;
}

// Outside an applying section only a section line can matter, and only
// one whose pattern may match `host`: when the next line can be judged
// where it stands in the block and is neither, moves past it and returns
// 1. Returns 0 when the line must be read.
//
// A line is judged in place when it lies whole in the block, ended by a
// line feed, and the byte at which section_pattern stopped reads as it
// stands: it lies within the 255 bytes a line keeps, and it is no CR
// (but the one right before the line feed), which reading drops, joining
// the token that ends there to the next. Any other CR among the bytes
// looked at stands in white space, where dropping it changes nothing, or
// right after the keyword, where it can only turn a section line into
// one that opens none: passed over either way, unless its pattern may
// match, and then the line is read.
static int skip_line_outside_section(config_stream* stream, const char* host)
{
    if (stream->next == stream->end && !next_block(stream))
        return 0;
    const unsigned char* line_feed = bytes_find(stream->next, stream->end, '\n');
    if (line_feed == nullptr)
        return 0;
    const char* line = reinterpret_cast<const char*>(stream->next);
    const char* end = reinterpret_cast<const char*>(line_feed);
    const char* stop;
    const char* pattern = section_pattern(line, end, &stop);
    if (stop - line >= CONFIG_LINE_SIZE - 1 || (*stop == '\r' && stop + 1 != end))
        return 0;
    if (pattern != nullptr && host_may_match(host, pattern, static_cast<std::size_t>(stop - pattern)))
        return 0;
    stream->next = line_feed + 1;
    return 1;
}

// One line of the file, read into [line, end): a Host line decides
// whether the section that it opens applies; a setting inside an applying
// section is applied.
static void process_line(char* line, char* end, const char* host, int* section_matches)
{
    line_token tokens[2]; // the keyword and the value
    if (find_tokens(line, end, tokens, 2) != 2 || *tokens[0].begin == '#')
        return;
    end_tokens(line, tokens, 2);
    if (is_section_keyword(tokens[0].begin, tokens[0].end)) {
        *section_matches = host_matches_pattern(host, tokens[1].begin);
        observe_section(*section_matches);
    } else if (*section_matches) {
        apply_setting(tokens[0].begin, tokens[1].begin);
    }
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
        process_line(line, line + text_length(line), host, &section_matches);
    }
    platform_close(file);
}
