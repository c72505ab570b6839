// Host patterns: a wildcard ('*' any run, '?' one byte, everything else
// itself) translated into an anchored regular expression and searched in
// the host name.
#ifndef VORN_HOST_PATTERN_HPP
#define VORN_HOST_PATTERN_HPP

#include <cstddef>

// Bytes that stand for themselves only after a backslash in the engine's syntax.
extern const char REGEX_SPECIAL_CHARS[];

// 1 when the whole host matches the wildcard pattern, else 0. A pattern
// that does not compile is reported on standard error and matches nothing.
int host_matches_pattern(const char* host, const char* pattern);

// 0 when the pattern of `length` bytes (none of them zero) cannot match
// the host: a byte before its first '*' or after its last differs from
// the host's byte at the same place (from the host's start, or from its
// end), the host is too short for them, or, without a '*', the lengths
// differ. A '?' differs from no byte. 1 when only the engine can tell.
int host_may_match(const char* host, const char* pattern, std::size_t length);

#endif
