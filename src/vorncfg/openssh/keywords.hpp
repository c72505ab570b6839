// The client keywords of OpenSSH's ssh_config manual page (OpenSSH 9.2),
// for telling a setting another ssh would use from a mistyped one.
#ifndef VORN_OPENSSH_KEYWORDS_HPP
#define VORN_OPENSSH_KEYWORDS_HPP

// The keyword as the manual spells it when `word` is one (A-Z folded, every
// other byte exact: "identityfile" gives "IdentityFile"), else null.
const char* openssh_keyword(const char* word);

// How many keywords the table holds.
const int OPENSSH_KEYWORD_COUNT = 104;

// The keyword's place in the table (A-Z folded), or -1.
int openssh_keyword_index(const char* word);

// The keywords in alphabetical order: the one at `index`, or null past the
// last.
const char* openssh_keyword_at(int index);

#endif
