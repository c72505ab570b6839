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

// The line is copied to `words` without the blanks at its end, and taken
// apart there: no word is longer than its text.
openssh_line split_openssh_line(const char* line, char* words)
{
    openssh_line result = {nullptr, nullptr, 0, 0};
    char* end = text_copy(words, line) + text_length(line);
    while (end != words && (is_keyword_blank(end[-1]) || end[-1] == '\f'))
        --end;
    *end = '\0';
    char* in = skip_keyword_blanks(words);
    if (*in == '\0' || *in == '#')
        return result;
    // A quoted keyword ends at its quote, and no '=' follows it; one
    // without its closing quote makes a line OpenSSH passes over.
    int quoted = *in == '"';
    in += quoted;
    result.keyword = in;
    while (*in != '\0' && (quoted ? *in != '"' : *in != '=' && !is_keyword_blank(*in)))
        ++in;
    if (quoted && *in == '\0')
        return {nullptr, nullptr, 0, 0};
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
            char next = *in;
            if (byte == '\\' && (next == '\'' || next == '"' || next == '\\' || (quote == 0 && next == ' ')))
                *out++ = *in++;
            else if (quote == 0 && (byte == ' ' || byte == '\t'))
                break;
            else if (quote == 0 && (byte == '"' || byte == '\''))
                quote = byte;
            else if (byte == quote)
                quote = 0;
            else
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
    return argument + text_length(argument) + 1;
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
