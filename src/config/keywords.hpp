// The configuration keywords and the precedence rule: a setting is filled
// by the first source that gives it a value (the command line, then
// "vorn.cfg", then the program-directory file, each in file order).
#ifndef VORN_KEYWORDS_HPP
#define VORN_KEYWORDS_HPP

// Applies one setting line of an applying section to connection_settings.
// Unknown keywords are ignored without a word.
void apply_setting(const char* keyword, const char* value);

#endif
