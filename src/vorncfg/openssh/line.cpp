#include "vorncfg/openssh/line.hpp"

#include "common/bytes.hpp"

// Between the keyword and its arguments.
static int is_keyword_blank(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

static char* skip_keyword_blanks(char* text)
{
    while (is_keyword_blank(*text))
        ++text;
    return text;
}

// The bytes that may end an unquoted keyword: any other byte is above
// '=' or a digit.
static int ends_keyword(char byte)
{
    return byte == '\0' || byte == '=' || is_keyword_blank(byte);
}

// The line is copied to `words` without the blanks at its end, and taken
// apart there: no word is longer than its text.
openssh_line split_openssh_line(const char* line, char* words)
{
    return split_openssh_text(line, text_length(line), words);
}

openssh_line split_openssh_text(const char* line, std::size_t length, char* words)
{
    openssh_line result = {nullptr, nullptr, 0, 0};
    while (length != 0 && (is_keyword_blank(line[length - 1]) || line[length - 1] == '\f'))
        --length;
    bytes_copy(words, line, length);
    words[length] = '\0';
    char* in = skip_keyword_blanks(words);
    if (*in == '\0' || *in == '#')
        return result;
    // A quoted keyword ends at its quote, and no '=' follows it; one
    // without its closing quote makes a line OpenSSH passes over.
    int quoted = *in == '"';
    char* keyword = in + quoted;
    if (quoted) {
        in = text_find_first(keyword, '"');
        if (in == nullptr)
            return result;
    } else {
        while (static_cast<unsigned char>(*in) > '=' || !ends_keyword(*in))
            ++in;
    }
    result.keyword = keyword;
    int equals = quoted || *in == '=';
    if (*in != '\0')
        *in++ = '\0';
    in = skip_keyword_blanks(in);
    if (!equals && *in == '=')
        in = skip_keyword_blanks(in + 1);
    char* out = in;
    result.arguments = out;
    while (*in != '\0' && *in != '#') {
        ++result.count;
        char quote = 0;
        while (*in != '\0') {
            char byte = *in++;
            // Any byte above a quote but the backslash stands for itself.
            if (static_cast<unsigned char>(byte) > '\'' && byte != '\\') {
                *out++ = byte;
                continue;
            }
            char next = *in;
            if (byte == '\\' && (next == '\'' || next == '"' || next == '\\' || (quote == 0 && next == ' '))) {
                byte = *in++;
            } else if (quote == 0 && (byte == ' ' || byte == '\t')) {
                break;
            } else if (quote == 0 ? byte == '"' || byte == '\'' : byte == quote) {
                quote ^= byte; // opened, or closed
                continue;
            }
            *out++ = byte;
        }
        result.open_quote |= quote != 0;
        *out++ = '\0';
        while (*in == ' ' || *in == '\t')
            ++in;
    }
    return result;
}

const char* next_argument(const char* argument)
{
    while (*argument++ != '\0') {
    }
    return argument;
}

std::size_t arguments_size(const char* arguments, int count)
{
    const char* end = arguments;
    for (; count > 0; --count)
        end = next_argument(end);
    return static_cast<std::size_t>(end - arguments);
}

const char* join_arguments(const openssh_line& line)
{
    char* argument = const_cast<char*>(line.arguments);
    for (int i = 1; i < line.count; ++i) {
        argument += text_length(argument);
        *argument = ' ';
    }
    return line.arguments;
}
