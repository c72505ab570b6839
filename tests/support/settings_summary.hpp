// A one-line view of connection_settings for table tests: the fields the
// configuration keywords set (user, port, host, term, keymap, mode and
// privileged_port), each that is set as name=value (text in single
// quotes), in record order. The fields only the command line sets
// (flag_g, flag_S, flag_C, flag_n, arg_s) are not shown.
#ifndef VORN_SETTINGS_SUMMARY_HPP
#define VORN_SETTINGS_SUMMARY_HPP

#include <string>

#include "launcher/settings.hpp"

inline std::string settings_summary()
{
    const connection_record& s = connection_settings;
    std::string out;
    auto text = [&out](const char* name, const char* value) {
        if (value != nullptr)
            out += std::string(out.empty() ? "" : " ") + name + "='" + value + "'";
    };
    text("user", s.user);
    text("port", s.port);
    text("host", s.host);
    text("term", s.term);
    text("keymap", s.keymap);
    text("mode", s.mode);
    if (s.privileged_port != -1)
        out += std::string(out.empty() ? "" : " ") + "privileged_port=" + std::to_string(s.privileged_port);
    return out;
}

#endif
