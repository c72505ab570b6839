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
    long port = *value != '\0' ? 0 : 65536;
    for (; port < 65536 && *value != '\0'; ++value)
        port = *value >= '0' && *value <= '9' ? port * 10 + (*value - '0') : 65536;
    return port < 65536 ? port : 0;
}

int openssh_patterns_match(const char* host, const char* patterns, int count)
{
    int applies = 0;
    for (const char* pattern = patterns; count-- > 0; pattern = next_argument(pattern)) {
        int negated = pattern[0] == '!';
        if (host_matches_pattern(host, pattern + negated)) {
            if (negated)
                return 0;
            applies = 1;
        }
    }
    return applies;
}

int split_pattern_list(char* list, int* letters)
{
    int count = 1;
    *letters = 0;
    for (; *list != '\0'; ++list) {
        char folded = letter_lower(*list);
        *letters |= folded >= 'a' && folded <= 'z';
        *list = folded;
        if (folded == ',') {
            *list = '\0';
            ++count;
        }
    }
    return count;
}

int openssh_list_matches(const char* host, const char* list)
{
    char folded_host[CONFIG_LINE_SIZE];
    char patterns[CONFIG_LINE_SIZE];
    int letters;
    if (text_length(list) >= static_cast<std::size_t>(CONFIG_LINE_SIZE))
        return 1;
    copy_folded(host, folded_host, CONFIG_LINE_SIZE);
    int count = split_pattern_list(text_copy(patterns, list), &letters);
    return openssh_patterns_match(folded_host, patterns, count);
}

// 1 when `word` up to its end or its first '=' is `criterion` (lower
// case), A-Z folded.
static int names(const char* word, const char* criterion)
{
    while (*criterion != '\0' && letter_lower(*word) == *criterion) {
        ++word;
        ++criterion;
    }
    return *criterion == '\0' && (*word == '\0' || *word == '=');
}

int openssh_match_may_apply(const char* host, const char* name_now, const char* criteria, int count)
{
    // A host list decides, and so do exec true and exec false, which need
    // no command run; every other word but all (exec and its command, user
    // and its list, ...) is left to the connection. As in other lines, one
    // '=' may stand between a criterion and its argument.
    int decided = 2;
    for (const char* word = criteria; count > 0; --count, word = next_argument(word)) {
        int negated = word[0] == '!';
        const char* name = word + negated;
        int original = names(name, "originalhost");
        int host_list = original || (name_now != nullptr && names(name, "host"));
        int command = names(name, "exec");
        if (!host_list && !command) {
            decided = names(name, "all") ? decided : 1;
            continue;
        }
        const char* argument = text_find_first(name, '=');
        if (argument == nullptr || *++argument == '\0') {
            if (--count == 0)
                return 1; // no argument: OpenSSH refuses the line
            argument = word = next_argument(word);
            argument += *argument == '=';
        }
        int holds = host_list ? openssh_list_matches(original ? host : name_now, argument) : text_equal(argument, "true");
        if (command && !holds && !text_equal(argument, "false"))
            decided = 1;
        else if (holds == negated)
            return 0;
    }
    return decided;
}

int openssh_expand_hostname(const char* value, const char* host, char* expanded)
{
    char* end = expanded + CONFIG_LINE_SIZE - 1;
    for (; *value != '\0'; ++value) {
        const char* part = value;
        std::size_t length = 1;
        if (*value == '%') {
            ++value;
            if (*value == 'h') {
                part = host;
                length = text_length(host);
            } else if (*value != '%') {
                return 0;
            }
        }
        if (length > static_cast<std::size_t>(end - expanded))
            return 0;
        bytes_copy(expanded, part, length);
        expanded += length;
    }
    *expanded = '\0';
    return 1;
}

int copy_folded(const char* text, char* folded, int size)
{
    int changed = 0;
    for (; *text != '\0' && size > 1; ++text, ++folded, --size) {
        *folded = letter_lower(*text);
        changed |= *folded != *text;
    }
    *folded = '\0';
    return changed;
}

const char* openssh_term_setting(const openssh_line& line)
{
    const char* argument = line.arguments;
    for (int i = 0; i < line.count; ++i, argument = next_argument(argument)) {
        int n = 0;
        while (n < 5 && argument[n] == "TERM="[n])
            ++n;
        if (n == 5)
            return argument + 5;
    }
    return nullptr;
}

int is_literal(const char* pattern)
{
    while (*pattern != '\0' && *pattern != '*' && *pattern != '?')
        ++pattern;
    return *pattern == '\0';
}
