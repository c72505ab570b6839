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

int is_literal(const char* pattern)
{
    while (*pattern != '\0' && *pattern != '*' && *pattern != '?')
        ++pattern;
    return *pattern == '\0';
}
