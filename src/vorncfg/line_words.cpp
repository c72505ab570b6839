#include "vorncfg/line_words.hpp"

#include "common/bytes.hpp"
#include "config/reader.hpp"

static char words[CONFIG_LINE_SIZE];

// Ends `text` after its last byte that is not white space.
static char* trim_end(char* text)
{
    char* end = text + text_length(text);
    while (end != text && is_white_space(static_cast<unsigned char>(end[-1])))
        --end;
    *end = '\0';
    return text;
}

// Ends the first word of `text` in place; returns its start.
static char* first_word(char* text)
{
    char* start = skip_white_space(text);
    *skip_token(start) = '\0';
    return start;
}

line_words take_line_apart(const char* line)
{
    line_words result = {0, nullptr, nullptr, "", 0};
    text_copy(words, line);
    if (is_blank_or_comment(words))
        return result;
    char* keyword;
    char* value;
    if (split_keyword_value(words, &keyword, &value)) {
        result.count = 2;
        result.keyword = keyword;
        result.value = value;
        // The value was ended in place: the line itself tells whether
        // anything followed it.
        std::size_t value_end = static_cast<std::size_t>(value - words) + text_length(value);
        if (line[value_end] != '\0')
            result.rest = trim_end(skip_white_space(words + value_end + 1));
    } else {
        result.count = 1;
        result.keyword = first_word(words);
    }
    result.opens_section = text_equal_folded(result.keyword, SECTION_KEYWORD);
    return result;
}
