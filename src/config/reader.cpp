#include "config/reader.hpp"

#include "common/bytes.hpp"
#include "config/host_pattern.hpp"
#include "config/keywords.hpp"
#include "config/observer.hpp"

// Where a stream points before its first block: an empty run, never null
// (memchr is not given a null pointer even for no bytes).
static const unsigned char NO_BYTES[1] = {0};

void start_config_stream(config_stream* stream, platform_file* file)
{
    stream->file = file;
    stream->next = stream->end = NO_BYTES;
    stream->over = stream->ended = 0;
}

// What `ended` holds while the text ends at a Ctrl-Z that was the last
// byte of its block: whether the file goes on is asked once the bytes
// before it are done with (asking reads a block into the same place).
const int ENDED_AT_THE_BLOCK_END = 1;

int next_config_block(config_stream* stream)
{
    const unsigned char* data;
    if (stream->over) {
        if (stream->ended == ENDED_AT_THE_BLOCK_END)
            stream->ended = platform_read_block(stream->file, &data) > 0 ? PLATFORM_READ_CUT : PLATFORM_READ_END;
        return 0;
    }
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

const unsigned char* end_at_ctrl_z(config_stream* stream, const unsigned char* from, const unsigned char* to)
{
    const unsigned char* ctrl_z = bytes_find(from, to, CTRL_Z);
    if (ctrl_z == nullptr)
        return nullptr;
    stream->ended = ctrl_z + 1 != stream->end ? PLATFORM_READ_CUT : ENDED_AT_THE_BLOCK_END;
    stream->end = ctrl_z;
    stream->over = 1;
    return ctrl_z;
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
        const unsigned char* stop = line_feed != nullptr ? line_feed : stream->end;
        if (end_at_ctrl_z(stream, stream->next, stop) != nullptr)
            stop = stream->end; // the Ctrl-Z, before the line feed if there is one
        out = append_bytes(out, last, stream->next, stop);
        stream->next = stop;
        if (stop == line_feed) {
            ++stream->next;
            break;
        }
        if (!next_config_block(stream)) {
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

int is_section_keyword(const char* token, const char* token_end)
{
    return token_end - token == SECTION_KEYWORD_LENGTH && folded_word_at(token) == SECTION_WORD;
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

judged_host judge_host(const char* host)
{
    judged_host judged = {host, host, 1};
    for (; *judged.end != '\0'; ++judged.end) {
        unsigned char byte = static_cast<unsigned char>(*judged.end);
        if (judged.end - host == CONFIG_LINE_SIZE || !is_token_byte(byte) || byte == '*' || byte == '?') {
            judged.plain = 0;
            break;
        }
    }
    return judged;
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
    judged_host judged = judge_host(host);
    char line[CONFIG_LINE_SIZE];
    // The last line counts even without a line feed after it; after a read
    // error the line buffer is empty.
    for (int more = 1; more;) {
        if (!section_matches && !every_line)
            pass_over_lines(&stream, &judged);
        more = read_config_line(&stream, line, CONFIG_LINE_SIZE) != nullptr;
        process_line(line, line + text_length(line), host, &section_matches);
    }
    platform_close(file);
}
