// Host patterns: a wildcard ('*' any run, '?' one byte, everything else
// itself) translated into an anchored regular expression and searched in
// the host name.
#ifndef VORN_HOST_PATTERN_HPP
#define VORN_HOST_PATTERN_HPP

// Bytes that stand for themselves only after a backslash in the engine's syntax.
extern const char REGEX_SPECIAL_CHARS[];

// 1 when the whole host matches the wildcard pattern, else 0. A pattern
// that does not compile is reported on standard error and matches nothing.
int host_matches_pattern(const char* host, const char* pattern);

#endif
