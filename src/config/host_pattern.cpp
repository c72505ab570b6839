#include "config/host_pattern.hpp"

#include "common/bytes.hpp"
#include "platform/platform.hpp"
#include "regex/regex.hpp"

const char REGEX_SPECIAL_CHARS[] = ".\\[]+^$";

// Writes '^', the translation of every pattern byte and '$' into
// `regex`, which holds at least 2n + 3 bytes.
static void translate_pattern(const char* pattern, char* regex)
{
    *regex++ = '^';
    for (; *pattern != '\0'; ++pattern) {
        if (text_find_first(REGEX_SPECIAL_CHARS, *pattern) != nullptr) {
            *regex++ = '\\';
            *regex++ = *pattern;
        } else if (*pattern == '*') {
            *regex++ = '.';
            *regex++ = '*';
        } else if (*pattern == '?') {
            *regex++ = '.';
        } else {
            *regex++ = *pattern;
        }
    }
    *regex++ = '$';
    *regex = '\0';
}

int host_matches_pattern(const char* host, const char* pattern)
{
    char* regex = static_cast<char*>(platform_alloc(2 * text_length(pattern) + 3));
    if (regex == nullptr)
        return 0;
    translate_pattern(pattern, regex);
    const char* message = re_comp(regex);
    if (message != nullptr) {
        platform_write(PLATFORM_STDERR, "re_comp: ");
        platform_write(PLATFORM_STDERR, message);
        platform_write(PLATFORM_STDERR, "\n");
        platform_release(regex);
        return 0;
    }
    int found = re_find(host);
    platform_release(regex);
    return found == 1;
}
