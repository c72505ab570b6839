#include "config/keywords.hpp"

#include "common/bytes.hpp"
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

// Searched in this order; keywords compare with A-Z folded.
static const keyword_entry KEYWORD_TABLE[] = {
    {"Hostname", REPLACE_HOST, &connection_record::host},
    {"Port", FIRST_WINS, &connection_record::port},
    {"Term", FIRST_WINS, &connection_record::term},
    {"Keymap", FIRST_WINS, &connection_record::keymap},
    {"Mode", FIRST_WINS, &connection_record::mode},
    {"User", FIRST_WINS, &connection_record::user},
    {"UsePrivilegedPort", PRIVILEGED_PORT, nullptr},
};

static void apply_privileged_port(const char* value)
{
    std::int16_t& field = connection_settings.privileged_port;
    if (field >= 0)
        return;
    if (text_equal(value, "yes"))
        field = 1;
    else if (text_equal(value, "no"))
        field = -1; // still unset: a later line may decide
    else
        field = 0;
}

void apply_setting(const char* keyword, const char* value)
{
    for (const keyword_entry& entry : KEYWORD_TABLE) {
        if (!text_equal_folded(keyword, entry.keyword))
            continue;
        if (entry.rule == PRIVILEGED_PORT) {
            apply_privileged_port(value);
        } else if (entry.rule == REPLACE_HOST) {
            // The previous host is not released (it may be the command
            // line's own text); without heap for the copy it stays in use.
            char* copy = text_duplicate(value);
            if (copy != nullptr)
                connection_settings.*entry.field = copy;
        } else if (connection_settings.*entry.field == nullptr) {
            connection_settings.*entry.field = text_duplicate(value); // stays null without heap
        }
        return;
    }
}
