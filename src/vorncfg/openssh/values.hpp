// Values and patterns as OpenSSH's client reads them (checked against
// ssh -G).
#ifndef VORN_OPENSSH_VALUES_HPP
#define VORN_OPENSSH_VALUES_HPP

#include "vorncfg/openssh/line.hpp"

// The port of a Port value: decimal digits after any white space and an
// optional '+' ("022", "+22" and " 22" are 22). 0 for any other value, or
// one outside 1 to 65535: OpenSSH refuses the file (a name, such as "ssh",
// it looks up as a service first).
long openssh_port(const char* value);

// Whether OpenSSH applies a section of the `count` patterns of `patterns`
// (held one after another) to `host`: not when a pattern beginning with
// '!' matches, else when any other does. Bytes compare exactly, as for a
// Host line.
int openssh_patterns_match(const char* host, const char* patterns, int count);

// A list of patterns separated by commas (Match host, IgnoreUnknown) made
// the patterns one after another in place, A-Z folded; *letters is 1 when
// it holds a letter (which OpenSSH takes in either case). Returns how many
// patterns it holds.
int split_pattern_list(char* list, int* letters);

// Whether such a list takes `host`, both A-Z folded, as OpenSSH compares
// them (a list too long for a line of ours takes every host).
int openssh_list_matches(const char* host, const char* list);

// Copies `text` to `folded` (`size` bytes, cut to fit) with A-Z made
// lower case. Returns 1 when that changed a letter.
int copy_folded(const char* text, char* folded, int size);

// Whether a Match line of the `count` words of `criteria` applies to
// `host`: 0 when a host or originalhost criterion (a comma-separated list
// of patterns, A-Z folded, '!' before the criterion turning it round), or
// exec true or exec false, rules the host out; else 2 when those and all
// were its only criteria, and 1 (it may apply) when others, which a
// connection decides, remain.
// A criterion's argument spelt "host" is taken for the criterion. host
// tests `name` (the host as a HostName line above made it), originalhost
// `host`; a null `name` (a HostName whose value is not known here) decides
// nothing.
int openssh_match_may_apply(const char* host, const char* name, const char* criteria, int count);

// The value of a HostName line for `host` in `expanded` (CONFIG_LINE_SIZE
// bytes): %h the host, %% a '%'. 0 for another % token or a value too long.
int openssh_expand_hostname(const char* value, const char* host, char* expanded);

// The value SetEnv's arguments (NAME=VALUE) give TERM, or null.
const char* openssh_term_setting(const openssh_line& line);

// 1 for a pattern without '*' or '?'.
int is_literal(const char* pattern);

#endif
