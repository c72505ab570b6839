// A configuration file read for a host, against a model of the format.
//
// Input: the host up to the first line feed, then the file's bytes. The
// model splits the same bytes into lines and tokens by the documented
// rules and applies the keywords of applying sections; the settings must
// come out the same, every value being a token of the file. The input's
// size also picks the block size of the reads (for one input in three one
// block holds the whole file, so that long lines lie whole in a block) and,
// for one input in five, a byte whose read fails: the model then sees the
// file up to the last line feed before it.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/fake_platform.hpp"
#include "config/reader.hpp"
#include "launcher/settings.hpp"
#include "support/wildcard.hpp"

namespace {

struct model_settings {
    std::string user, port, host, term, keymap, mode;
    bool has_user = false, has_port = false, has_term = false, has_keymap = false, has_mode = false;
    int privileged_port = -1;
};

bool white(unsigned char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

bool folded_equal(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

std::vector<std::string> lines_of(const std::string& file)
{
    std::vector<std::string> lines;
    std::string line;
    for (unsigned char c : file) {
        if (c == 0x1A)
            break;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r' && line.size() < 255) {
            line += static_cast<char>(c);
        }
    }
    lines.push_back(line); // the last line counts without a line feed too
    for (auto& l : lines)
        l = l.substr(0, l.find('\0'));
    return lines;
}

void set_first(std::string& field, bool& has, const std::string& value)
{
    if (!has) {
        field = value;
        has = true;
    }
}

model_settings model(const std::string& file, const std::string& host)
{
    model_settings m;
    m.host = host;
    bool applies = false;
    for (const std::string& line : lines_of(file)) {
        std::vector<std::string> tokens;
        for (std::size_t i = 0; i < line.size() && tokens.size() < 2;) {
            while (i < line.size() && white(static_cast<unsigned char>(line[i])))
                ++i;
            std::size_t start = i;
            while (i < line.size() && !white(static_cast<unsigned char>(line[i])))
                ++i;
            if (i > start)
                tokens.push_back(line.substr(start, i - start));
        }
        if (tokens.size() < 2 || tokens[0][0] == '#')
            continue;
        const std::string& k = tokens[0];
        const std::string& v = tokens[1];
        if (folded_equal(k, "Host"))
            applies = wildcard_matches(v, host);
        else if (!applies)
            continue;
        else if (folded_equal(k, "Hostname"))
            m.host = v;
        else if (folded_equal(k, "Port"))
            set_first(m.port, m.has_port, v);
        else if (folded_equal(k, "Term"))
            set_first(m.term, m.has_term, v);
        else if (folded_equal(k, "Keymap"))
            set_first(m.keymap, m.has_keymap, v);
        else if (folded_equal(k, "Mode"))
            set_first(m.mode, m.has_mode, v);
        else if (folded_equal(k, "User"))
            set_first(m.user, m.has_user, v);
        else if (folded_equal(k, "UsePrivilegedPort") && m.privileged_port < 0)
            m.privileged_port = v == "yes" ? 1 : v == "no" ? -1 : 0;
    }
    return m;
}

void same(const char* field, bool has, const std::string& value)
{
    if ((field != nullptr) != has || (has && value != field))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t newline = input.find('\n');
    if (newline == std::string::npos)
        return 0;
    std::string host = input.substr(0, newline);
    if (host.find('\0') != std::string::npos)
        return 0;
    std::string file = input.substr(newline + 1);

    fake::reset();
    fake::block_size = size % 3 == 0 ? 65536 : 1 + size * 7 % 97;
    std::string modelled = file;
    if (size % 5 == 0) {
        std::size_t error_at = size / 5 % (file.size() + 1);
        fake::read_error_at["f"] = error_at;
        std::size_t ctrl_z = file.find('\x1A');
        if (ctrl_z == std::string::npos || ctrl_z > error_at) {
            std::size_t last_line_feed = file.rfind('\n', error_at == 0 ? 0 : error_at - 1);
            modelled = last_line_feed == std::string::npos || error_at == 0 ? "" : file.substr(0, last_line_feed + 1);
        }
    }
    reset_connection_settings();
    connection_settings.host = host.c_str();
    fake::files["f"] = file;
    read_config_file("f", host.c_str());

    model_settings m = model(modelled, host);
    const connection_record& s = connection_settings;
    same(s.user, m.has_user, m.user);
    same(s.port, m.has_port, m.port);
    same(s.term, m.has_term, m.term);
    same(s.keymap, m.has_keymap, m.keymap);
    same(s.mode, m.has_mode, m.mode);
    same(s.host, true, m.host);
    if (s.privileged_port != m.privileged_port || fake::open_files != 0 || !fake::out.empty() || !fake::err.empty() ||
        fake::reads_after_end != 0)
        __builtin_trap();
    return 0;
}
