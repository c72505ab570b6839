#include "launcher/settings.hpp"

// Every field unset: texts null, flags 0, privileged_port -1. Made at
// compile time.
static constexpr connection_record initial_settings()
{
    connection_record record{};
    record.privileged_port = -1;
    return record;
}

static constexpr connection_record INITIAL_SETTINGS = initial_settings();

connection_record connection_settings = INITIAL_SETTINGS;

void reset_connection_settings()
{
    connection_settings = INITIAL_SETTINGS;
}
