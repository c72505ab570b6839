// OpenSSH's client keywords (OpenSSH 9.2): the ones of its ssh_config
// manual page and the old names it still takes, for telling a setting
// another ssh would use from a mistyped one, and what each old name does.
#ifndef VORN_OPENSSH_KEYWORDS_HPP
#define VORN_OPENSSH_KEYWORDS_HPP

// How many names the table holds: the 104 keywords of the manual and the
// 25 old names OpenSSH still accepts.
const int OPENSSH_KEYWORD_COUNT = 129;

// The place in the table of `word` (A-Z folded), or -1.
int openssh_keyword_index(const char* word);

// The keyword as the table spells it when `word` is one (A-Z folded, every
// other byte exact: "identityfile" gives "IdentityFile"), else null.
const char* openssh_keyword(const char* word);

// The names in alphabetical order (A-Z folded): the one at `index`, or
// null outside the table.
const char* openssh_keyword_at(int index);

// What OpenSSH makes of the name at `index`: `index` itself for a keyword
// of the manual; for an old name, the place of the keyword it now is, or
// one of these for one that does nothing.
const int OPENSSH_IGNORED = -1;     // deprecated: read and passed over in silence
const int OPENSSH_UNSUPPORTED = -2; // passed over with a message
int openssh_current(int index);

#endif
