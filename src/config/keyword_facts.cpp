// What the keyword table says about a setting line, without applying it.
#include "common/bytes.hpp"
#include "config/keyword_table.hpp"
#include "config/keywords.hpp"

const char* keyword_at(int index)
{
    return index >= 0 && index < KEYWORD_COUNT ? KEYWORD_TABLE[index].keyword : nullptr;
}

setting_facts facts_of_setting(const char* keyword, const char* value)
{
    setting_facts facts = {-1, 0, 0, 1};
    const keyword_entry* entry = find_keyword(keyword);
    if (entry == nullptr)
        return facts;
    facts.index = static_cast<signed char>(entry - KEYWORD_TABLE);
    facts.open = setting_is_open(*entry);
    if (entry->rule == FIRST_WINS) {
        facts.final = 1;
    } else if (entry->rule == PRIVILEGED_PORT) {
        int no = text_equal(value, PRIVILEGED_NO);
        facts.final = !no;
        facts.valid = no || text_equal(value, PRIVILEGED_YES);
    }
    return facts;
}
