#include "vorncfg/openssh/values.hpp"

#include "common/bytes.hpp"
#include "config/host_pattern.hpp"
#include "config/reader.hpp"
#include "vorncfg/openssh/line.hpp"

long openssh_port(const char* value)
{
    while (is_white_space(static_cast<unsigned char>(*value)))
        ++value;
    value += *value == '+';
    long port = 0;
    const char* digit = value;
    for (; *digit >= '0' && *digit <= '9' && port <= 65535; ++digit)
        port = port * 10 + (*digit - '0');
    return digit != value && *digit == '\0' && port <= 65535 ? port : 0;
}

// `text` with A-Z made lower case in `folded` (CONFIG_LINE_SIZE bytes);
// 0 when it does not fit.
static int fold(const char* text, char* folded)
{
    if (text_length(text) >= static_cast<std::size_t>(CONFIG_LINE_SIZE))
        return 0;
    while ((*folded++ = letter_lower(*text++)) != '\0') {
    }
    return 1;
}

int openssh_patterns_match(const char* host, const char* patterns, int count, int folded)
{
    char folded_host[CONFIG_LINE_SIZE];
    char folded_pattern[CONFIG_LINE_SIZE];
    if (folded && !fold(host, folded_host))
        return 0;
    int applies = 0;
    for (const char* pattern = patterns; count-- > 0; pattern = next_argument(pattern)) {
        int negated = pattern[0] == '!';
        const char* subject = folded ? folded_host : host;
        const char* wildcard = pattern + negated;
        if (folded && !fold(wildcard, folded_pattern))
            continue;
        if (host_matches_pattern(subject, folded ? folded_pattern : wildcard)) {
            if (negated)
                return 0;
            applies = 1;
        }
    }
    return applies;
}

// Whether OpenSSH's Match host list (patterns separated by commas) takes
// `host`.
static int list_matches(const char* host, const char* list)
{
    char patterns[CONFIG_LINE_SIZE];
    int count = 1;
    if (text_length(list) >= static_cast<std::size_t>(CONFIG_LINE_SIZE))
        return 1;
    char* p = text_copy(patterns, list);
    for (; *p != '\0'; ++p)
        if (*p == ',') {
            *p = '\0';
            ++count;
        }
    return openssh_patterns_match(host, patterns, count, 1);
}

int openssh_match_may_apply(const char* host, const char* criteria, int count)
{
    const char* word = criteria;
    for (int i = 0; i < count; ++i, word = next_argument(word)) {
        int negated = word[0] == '!';
        const char* name = word + negated;
        if (text_equal_folded(name, "all") || text_equal_folded(name, "canonical") ||
            text_equal_folded(name, "final"))
            continue;
        if (++i == count)
            return 1;
        word = next_argument(word);
        if ((text_equal_folded(name, "host") || text_equal_folded(name, "originalhost")) &&
            list_matches(host, word) == negated)
            return 0;
    }
    return 1;
}

int is_literal(const char* pattern)
{
    while (*pattern != '\0' && *pattern != '*' && *pattern != '?')
        ++pattern;
    return *pattern == '\0';
}
