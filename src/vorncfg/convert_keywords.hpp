// The keywords of OpenSSH's client configuration (its ssh_config manual,
// with the older spellings Debian's client still accepts).
#ifndef VORN_CONVERT_KEYWORDS_HPP
#define VORN_CONVERT_KEYWORDS_HPP

extern const char* const OPENSSH_KEYWORDS[];
extern const int OPENSSH_KEYWORD_COUNT;

// The keyword's place in OPENSSH_KEYWORDS (A-Z folded), or -1.
int openssh_keyword_index(const char* keyword);

#endif
