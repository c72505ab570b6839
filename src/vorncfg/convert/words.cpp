#include "vorncfg/convert/words.hpp"

#include "common/bytes.hpp"
#include "config/reader.hpp"

static openssh_line* result_of_split;
static char* words;

void use_words_buffer(char* buffer)
{
    result_of_split = reinterpret_cast<openssh_line*>(buffer);
    words = buffer + sizeof(openssh_line);
}

// Copies one argument from `in` to `out`, taking off its quotes and
// escapes. Returns the byte after it; sets *open when a quote never ended.
static const char* copy_argument(const char* in, char** out, int* open)
{
    char quote = 0;
    for (; *in != '\0'; ++in) {
        char byte = *in;
        if (quote != 0) {
            if (byte == quote)
                quote = 0;
            else
                *(*out)++ = byte;
        } else if (byte == '"' || byte == '\'') {
            quote = byte;
        } else if (byte == '\\' && in[1] != '\0') {
            *(*out)++ = *++in;
        } else if (is_white_space(static_cast<unsigned char>(byte))) {
            break;
        } else {
            *(*out)++ = byte;
        }
    }
    if (quote != 0)
        *open = 1;
    *(*out)++ = '\0';
    return in;
}

static const char* skip_blanks(const char* text)
{
    while (is_white_space(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

const openssh_line& split_openssh_line(const char* line)
{
    openssh_line& result = *result_of_split;
    result.keyword = nullptr;
    result.count = 0;
    result.broken = 0;
    const char* in = skip_blanks(line);
    if (*in == '\0' || *in == '#')
        return result;
    char* out = words;
    result.keyword = out;
    while (*in != '\0' && *in != '=' && !is_white_space(static_cast<unsigned char>(*in)))
        *out++ = *in++;
    *out++ = '\0';
    in = skip_blanks(in);
    if (*in == '=')
        in = skip_blanks(in + 1);
    while (*in != '\0' && *in != '#') {
        if (result.count == OPENSSH_MAX_ARGUMENTS) {
            result.broken = 1;
            break;
        }
        result.arguments[result.count++] = out;
        in = skip_blanks(copy_argument(in, &out, &result.broken));
    }
    return result;
}

int not_one_word(const char* text)
{
    if (*text == '\0')
        return 1;
    for (; *text != '\0'; ++text)
        if (is_white_space(static_cast<unsigned char>(*text)))
            return 1;
    return 0;
}

int is_literal(const char* pattern)
{
    while (*pattern != '\0' && *pattern != '*' && *pattern != '?')
        ++pattern;
    return *pattern == '\0';
}
