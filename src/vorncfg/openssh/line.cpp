#include "vorncfg/openssh/line.hpp"

#include "common/bytes.hpp"

// Between the keyword and its arguments.
static int is_keyword_blank(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

// Between two arguments.
static int is_argument_blank(char byte)
{
    return byte == ' ' || byte == '\t';
}

// The first byte of [text, end) that is no blank between keyword and arguments, or end.
static const char* skip_keyword_blanks(const char* text, const char* end)
{
    while (text != end && is_keyword_blank(*text))
        ++text;
    return text;
}

// Copies one argument of [in, end) to `out`, taking off its quotes and
// escapes, and ends it. Returns the byte after it; sets *open when a
// quote never ended.
static const char* copy_argument(const char* in, const char* end, char** out, int* open)
{
    char quote = 0;
    for (; in != end; ++in) {
        char byte = *in;
        char next = in + 1 != end ? in[1] : '\0';
        if (byte == '\\' && (next == '\'' || next == '"' || next == '\\' || (quote == 0 && next == ' '))) {
            *(*out)++ = *++in;
        } else if (quote == 0 && is_argument_blank(byte)) {
            break;
        } else if (quote == 0 && (byte == '"' || byte == '\'')) {
            quote = byte;
        } else if (byte == quote) {
            quote = 0;
        } else {
            *(*out)++ = byte;
        }
    }
    *open |= quote != 0;
    *(*out)++ = '\0';
    return in;
}

openssh_line split_openssh_line(const char* line, char* words)
{
    openssh_line result = {nullptr, nullptr, 0, 0};
    const char* end = line + text_length(line);
    while (end != line && (is_keyword_blank(end[-1]) || end[-1] == '\f'))
        --end;
    const char* in = skip_keyword_blanks(line, end);
    if (in == end || *in == '#')
        return result;
    char* out = words;
    result.keyword = out;
    while (in != end && *in != '=' && !is_keyword_blank(*in))
        *out++ = *in++;
    *out++ = '\0';
    int equals = in != end && *in == '=';
    in = skip_keyword_blanks(in + equals, end);
    if (!equals && in != end && *in == '=')
        in = skip_keyword_blanks(in + 1, end);
    result.arguments = out;
    while (in != end && *in != '#') {
        ++result.count;
        in = copy_argument(in, end, &out, &result.open_quote);
        while (in != end && is_argument_blank(*in))
            ++in;
    }
    return result;
}

const char* next_argument(const char* argument)
{
    return argument + text_length(argument) + 1;
}
