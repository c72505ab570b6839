// The configuration keywords and the precedence rule: a setting is filled
// by the first source that gives it a value (the command line, then
// "vorn.cfg", then the program-directory file, each in file order).
#ifndef VORN_KEYWORDS_HPP
#define VORN_KEYWORDS_HPP

// Applies one setting line of an applying section to connection_settings.
// Unknown keywords are ignored without a word.
void apply_setting(const char* keyword, const char* value);

// The table's keywords in table order: the one at `index`, or null past
// the last.
const char* keyword_at(int index);

// What the keyword table says of a setting line of `keyword` with `value`.
struct setting_facts {
    signed char index; // the keyword's place in the table (A-Z folded), -1 when it is unknown
    bool open;  // 1 when, in an applying section, the line would change its field now
               // (for UsePrivilegedPort "no": leave it open on purpose); 0 when an
               // earlier source has set the field
    bool final; // 1 when the line, once applied, leaves nothing for a later line of the
               // keyword to set: a first-wins keyword, UsePrivilegedPort but for "no";
               // 0 for Hostname, which every line replaces
    bool valid; // 0 for a value the keyword does not name (UsePrivilegedPort takes "yes"
               // or "no"; any other value clears it for good), else 1
};

setting_facts facts_of_setting(const char* keyword, const char* value);

#endif
