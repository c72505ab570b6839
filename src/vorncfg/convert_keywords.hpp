// Keywords of OpenSSH's client configuration, for the converter.
#ifndef VORN_CONVERT_KEYWORDS_HPP
#define VORN_CONVERT_KEYWORDS_HPP

// The keyword as OpenSSH spells it (A-Z folded): one of the manual's, or
// an older spelling Debian's client still takes. Null for neither.
const char* openssh_spelling(const char* word);

#endif
