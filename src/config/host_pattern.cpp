#include "config/host_pattern.hpp"

#include "common/bytes.hpp"
#include "common/diagnostics.hpp"
#include "platform/platform.hpp"
#include "regex/regex.hpp"

const char REGEX_SPECIAL_CHARS[] = ".\\[]+^$";

// The longest pattern a Host line can hold; its translation always
// compiles, so ruling it out early hides no message.
const std::size_t LONGEST_LINE_PATTERN = 250;

// Writes '^', the translation of every pattern byte and '$' into
// `regex`, which holds at least 2n + 3 bytes: a byte of
// REGEX_SPECIAL_CHARS escaped, '*' as ".*", '?' as '.', any other as it is.
static void translate_pattern(const char* pattern, char* regex)
{
    *regex++ = '^';
    for (; *pattern != '\0'; ++pattern) {
        if (*pattern == '*' || *pattern == '?')
            *regex++ = '.';
        else if (text_find_first(REGEX_SPECIAL_CHARS, *pattern) != nullptr)
            *regex++ = '\\';
        if (*pattern != '?')
            *regex++ = *pattern;
    }
    *regex++ = '$';
    *regex = '\0';
}

int host_may_match(const char* host, const char* pattern, std::size_t length)
{
    // Up to the first '*' each pattern byte stands for the host's byte at
    // the same place from its start; a '?' for any byte but the end.
    const char* const end = pattern + length;
    for (; pattern != end && *pattern != '*'; ++pattern, ++host)
        if (*pattern != *host && (*pattern != '?' || *host == '\0'))
            return 0;
    if (pattern == end)
        return *host == '\0';
    // After the last '*' each one stands for the byte at the same place
    // from the host's end, among those the bytes before the first '*'
    // left over.
    const char* host_end = host + text_length(host);
    for (const char* p = end; p[-1] != '*'; --p, --host_end)
        if (host_end == host || (p[-1] != host_end[-1] && p[-1] != '?'))
            return 0;
    return 1;
}

int host_matches_pattern(const char* host, const char* pattern)
{
    std::size_t length = text_length(pattern);
    if (length <= LONGEST_LINE_PATTERN && !host_may_match(host, pattern, length))
        return 0;
    char* regex = static_cast<char*>(platform_alloc(2 * length + 3));
    if (regex == nullptr)
        return 0;
    translate_pattern(pattern, regex);
    const char* message = re_comp(regex);
    if (message != nullptr) {
        write_diagnostic("re_comp: ");
        write_diagnostic(message);
        write_diagnostic("\n");
        platform_release(regex);
        return 0;
    }
    // Scratch for the search's failure table, when it needs one; without it
    // the search backtracks plainly, with the same result.
    std::size_t scratch_size = re_scratch_size(host);
    void* scratch = scratch_size == 0 ? nullptr : platform_alloc(scratch_size);
    int found = re_find_with_scratch(host, scratch, scratch_size);
    platform_release(scratch);
    platform_release(regex);
    return found == 1;
}
