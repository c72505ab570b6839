#include "launcher/settings.hpp"

static const connection_record INITIAL_SETTINGS = {
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, nullptr,
};

connection_record connection_settings = INITIAL_SETTINGS;

void reset_connection_settings()
{
    connection_settings = INITIAL_SETTINGS;
}
