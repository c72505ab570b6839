#include "config/keywords.hpp"
#include "config/keyword_table.hpp"

#include "common/bytes.hpp"
#include "launcher/settings.hpp"

// Searched in this order; keywords compare with A-Z folded.
const keyword_entry KEYWORD_TABLE[] = {
    {"Hostname", REPLACE_HOST, &connection_record::host},
    {"Port", FIRST_WINS, &connection_record::port},
    {"Term", FIRST_WINS, &connection_record::term},
    {"Keymap", FIRST_WINS, &connection_record::keymap},
    {"Mode", FIRST_WINS, &connection_record::mode},
    {"User", FIRST_WINS, &connection_record::user},
    {"UsePrivilegedPort", PRIVILEGED_PORT, nullptr},
};
const int KEYWORD_COUNT = sizeof KEYWORD_TABLE / sizeof KEYWORD_TABLE[0];

static void apply_privileged_port(const char* value)
{
    std::int16_t& field = connection_settings.privileged_port;
    if (text_equal(value, PRIVILEGED_YES))
        field = 1;
    else if (text_equal(value, PRIVILEGED_NO))
        field = -1; // still unset: a later line may decide
    else
        field = 0;
}

const keyword_entry* find_keyword(const char* keyword)
{
    for (const keyword_entry& entry : KEYWORD_TABLE)
        if (text_equal_folded(keyword, entry.keyword))
            return &entry;
    return nullptr;
}

void apply_setting(const char* keyword, const char* value)
{
    const keyword_entry* entry = find_keyword(keyword);
    if (entry == nullptr || !setting_is_open(*entry))
        return;
    if (entry->rule == PRIVILEGED_PORT) {
        apply_privileged_port(value);
    } else if (entry->rule == REPLACE_HOST) {
        // The previous host is not released (it may be the command
        // line's own text); without heap for the copy it stays in use.
        char* copy = text_duplicate(value);
        if (copy != nullptr)
            connection_settings.*entry->field = copy;
    } else {
        connection_settings.*entry->field = text_duplicate(value); // stays null without heap
    }
}
