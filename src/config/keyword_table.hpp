// The keyword table itself, for the code that applies settings and the
// code that tells what a setting line would do.
#ifndef VORN_KEYWORD_TABLE_HPP
#define VORN_KEYWORD_TABLE_HPP

#include "launcher/settings.hpp"

enum keyword_rule {
    REPLACE_HOST,   // every applying line replaces the host
    FIRST_WINS,     // only while the field is unset
    PRIVILEGED_PORT // three-valued, only while below 0
};

struct keyword_entry {
    const char* keyword;
    keyword_rule rule;
    const char* connection_record::*field;
};

extern const keyword_entry KEYWORD_TABLE[];
extern const int KEYWORD_COUNT;

// The entry of `keyword` (A-Z folded), or null for a keyword the table
// does not hold.
const keyword_entry* find_keyword(const char* keyword);

// 1 when a line of the entry's keyword would change its field now: a
// Hostname line always, UsePrivilegedPort while it is below 0, any other
// keyword while its field is unset. Else 0: an earlier source has set it.
inline int setting_is_open(const keyword_entry& entry)
{
    if (entry.rule == REPLACE_HOST)
        return 1;
    if (entry.rule == PRIVILEGED_PORT)
        return connection_settings.privileged_port < 0;
    return connection_settings.*entry.field == nullptr;
}

// The two values UsePrivilegedPort names; any other clears it for good.
inline constexpr char PRIVILEGED_YES[] = "yes";
inline constexpr char PRIVILEGED_NO[] = "no"; // leaves it unset for a later line

#endif
