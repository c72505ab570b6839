#include "vorncfg/lint/line_words.hpp"

#include "common/bytes.hpp"
#include "config/reader.hpp"

static char words[CONFIG_LINE_SIZE];
static char openssh_words[openssh_words_size(CONFIG_LINE_SIZE)];

// What follows the value on the line [p, end), from its first word to its
// last, ended in place ("" for nothing).
static const char* rest_of_line(char* p, char* end)
{
    p += skip_white_space(p, end) - p;
    while (end != p && is_white_space(static_cast<unsigned char>(end[-1])))
        --end;
    *end = '\0';
    return p;
}

line_words take_line_apart(const char* line)
{
    line_words result = {0, nullptr, nullptr, "", 0, split_openssh_line(line, openssh_words)};
    text_copy(words, line);
    char* end = words + text_length(words);
    line_token tokens[2]; // the keyword and the value
    int count = find_tokens(words, end, tokens, 2);
    if (count == 0 || *tokens[0].begin == '#')
        return result;
    result.count = count;
    result.opens_section = is_section_keyword(tokens[0].begin, tokens[0].end);
    result.keyword = tokens[0].begin;
    if (count == 2) {
        result.value = tokens[1].begin;
        char* value_end = words + (tokens[1].end - words);
        if (value_end != end)
            result.rest = rest_of_line(value_end + 1, end);
    }
    end_tokens(words, tokens, count);
    return result;
}
