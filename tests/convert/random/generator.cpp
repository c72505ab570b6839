// Random OpenSSH client configurations: Host lines of several patterns
// ('!', '?', '*', quotes, backslashes, commas, a '#' word), Match lines of
// several criteria, '=' forms, keyword case, odd ports, users and host
// names, comments, Includes (relative, absolute, missing, nested), CR LF,
// a lone CR, a byte-order mark, tabs and long lines. Every choice comes
// from one mt19937_64 and a modulo, so the bytes do not depend on the
// standard library's distributions.
#include "convert/random/generator.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <random>

namespace {

std::uint64_t mixed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

const std::vector<std::string> NAMES = {"web1", "web2",       "db",       "db-old",   "gw",     "bastion",
                                        "git",  "mail.example.com", "10.0.0.5", "172.16.0.9", "build7", "alpha",
                                        "x",    "Srv3"};
const std::vector<std::string> USERS = {"alice", "bob",     "deploy",       "Root",      "-x",       "a\\b",
                                        "\"al ice\"", "\"bob\"", "'carol'",      "al\\ ice",  "u#1",     "x=y",
                                        "a\\\\b", "dave # admin", "%r",       "e\\\"f"};
// Users OpenSSH refuses ("Missing argument"): ssh -G rejects the whole file.
const std::vector<std::string> BAD_USERS = {"\"\"", "-"};
const std::vector<std::string> PORTS = {"22", "2222", "022", "+22", "65535", "1", "08", "\"2200\"", "2201 # alt"};
// Ports OpenSSH refuses: ssh -G rejects the whole file.
const std::vector<std::string> BAD_PORTS = {"0", "70000", "x", "-1", "2202=3", "0x16", "\"22 00\""};
const std::vector<std::string> HOSTNAMES = {"%h",          "%h.example.com", "%%",          "a%%b",
                                            "%%h",         "web.example.org", "10.1.2.3",   "GW.Example.net",
                                            "x\\y",        "\"quoted.example\"", "%h%h",    "%x",
                                            "h\\%h",       "%h # note",      "srv-%h",      "'single.example'"};
const std::vector<std::string> OTHERS = {"ProxyJump gw",
                                         "ProxyJump none",
                                         "ProxyCommand ssh -W %h:%p gw",
                                         "IdentityFile ~/.ssh/id_web",
                                         "ForwardAgent yes",
                                         "ServerAliveInterval 30",
                                         "PubkeyAcceptedKeyTypes +ssh-rsa",
                                         "UseRoaming no",
                                         "Protocol 2",
                                         "SetEnv TERM=vt100",
                                         "Compression yes",
                                         "LogLevel ERROR"};
// What a plain file takes its values from: what this format can say.
const std::vector<std::string> PLAIN_USERS = {"alice",   "bob",     "deploy", "Root", "a\\b",
                                              "\"bob\"", "'carol'", "u#1",    "x=y"};
const std::vector<std::string> PLAIN_HOSTNAMES = {"web.example.org", "10.1.2.3", "GW.Example.net", "%%",
                                                  "a%%b",            "x\\y",     "\"quoted.example\""};
const std::vector<std::string> PLAIN_OTHERS = {"IdentityFile ~/.ssh/id_web", "ForwardAgent yes",
                                               "ServerAliveInterval 30",     "SetEnv TERM=vt100",
                                               "Compression yes",            "LogLevel ERROR"};
const char* const LOCAL_USER = "root";

struct generator {
    std::mt19937_64 rng;
    std::vector<std::string> names;     // the host names this case speaks of
    std::vector<std::string> candidates; // hosts worth asking about, first seen first
    std::vector<config_file> files;
    int included = 0;
    bool plain = false; // only what the converter can write without a warning

    unsigned pick(std::size_t n) { return static_cast<unsigned>(rng() % n); }
    bool chance(unsigned percent) { return pick(100) < percent; }
    const std::string& one(const std::vector<std::string>& from) { return from[pick(from.size())]; }
};

// Adds a host to ask about. Not one ssh refuses to look up, nor one it
// reads as an IPv4 address written otherwise than as four decimals (ssh
// -G prints 172.1 as 172.0.0.1 and 10.0.0x7 as 10.0.0.7).
void add_host(generator& g, const std::string& host)
{
    if (host.empty() || host[0] == '-' || host[0] == '.')
        return;
    in_addr address;
    if (inet_aton(host.c_str(), &address) != 0 && host != inet_ntoa(address))
        return;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_' && c != '*' &&
            c != '?')
            return;
    if (std::find(g.candidates.begin(), g.candidates.end(), host) == g.candidates.end())
        g.candidates.push_back(host);
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A keyword as some user typed it: as written, lower case, capitals, or mixed.
std::string spelled(generator& g, const std::string& keyword)
{
    unsigned how = g.pick(10);
    if (how < 6)
        return keyword;
    std::string out = keyword;
    for (char& c : out) {
        unsigned char b = static_cast<unsigned char>(c);
        bool capital = how == 7 || (how > 7 && g.chance(50));
        c = static_cast<char>(capital ? std::toupper(b) : std::tolower(b));
    }
    return out;
}

// What stands between a keyword and its value.
std::string separator(generator& g)
{
    static const std::vector<std::string> forms = {" ", " ", " ", " ", " ", "\t", "=", "=", " = ", " =", "= ", "  "};
    return g.one(forms);
}

std::string blanks(generator& g)
{
    static const std::vector<std::string> forms = {" ", " ", " ", "\t", "  ", " \t"};
    return g.one(forms);
}

std::string indent(generator& g)
{
    static const std::vector<std::string> forms = {"    ", "    ", "  ", "\t", "", " \t"};
    return g.one(forms);
}

// One pattern for `name`, with the hosts it brings: the name itself and
// its capitals, or instances of the wildcard it became.
std::string pattern_for(generator& g, const std::string& name)
{
    unsigned kind = g.pick(g.plain ? 65 : 100);
    std::size_t cut = 1 + g.pick(name.size());
    std::string pattern;
    add_host(g, name);
    if (kind < 30) {
        pattern = name;
        add_host(g, upper(name));
    } else if (kind < 46) {
        pattern = name.substr(0, cut) + "*";
        add_host(g, name.substr(0, cut));
        add_host(g, name.substr(0, cut) + "x7");
    } else if (kind < 52) {
        pattern = "*" + name.substr(cut - 1);
        add_host(g, "q" + name.substr(cut - 1));
    } else if (kind < 60) {
        pattern = name;
        pattern[cut - 1] = '?';
        std::string other = name;
        other[cut - 1] = '9';
        add_host(g, other);
    } else if (kind < 65) {
        pattern = "*";
    } else if (kind < 72) {
        pattern = upper(name);
        add_host(g, upper(name));
    } else if (kind < 80) {
        // A backslash before a wildcard or an ordinary letter.
        pattern = name.substr(0, cut) + (g.chance(50) ? "\\*" : "\\" + name.substr(cut));
        add_host(g, name.substr(0, cut) + "*");
        add_host(g, name.substr(0, cut) + "x");
    } else if (kind < 88) {
        const std::string& second = g.one(g.names);
        pattern = g.chance(50) ? "\"" + name + "\"" : "\"" + name + " " + second + "\"";
    } else if (kind < 94) {
        const std::string& second = g.one(g.names);
        pattern = name + "," + second;
        add_host(g, second);
    } else {
        pattern = name + "*";
        add_host(g, name + "0");
    }
    if (!g.plain && pattern[0] != '"' && g.chance(18))
        pattern = "!" + pattern;
    return pattern;
}

// A list long enough to pass any fixed cap on words or patterns.
std::vector<std::string> long_list(generator& g)
{
    std::vector<std::string> list;
    unsigned count = 47 + g.pick(16);
    for (unsigned i = 1; i <= count; ++i)
        list.push_back("10.9.0." + std::to_string(i));
    add_host(g, list.front());
    add_host(g, list.back());
    add_host(g, list[list.size() / 2]);
    return list;
}

// A comment or a '#' word at the end of a line, sometimes.
std::string line_tail(generator& g, unsigned percent)
{
    static const std::vector<std::string> tails = {" # note", " #note", " # *", "\t# a b", " #", " ## x"};
    return g.chance(percent) ? g.one(tails) : std::string(g.chance(5) ? "  " : "");
}

std::string host_line(generator& g)
{
    std::vector<std::string> patterns;
    if (g.chance(5)) {
        patterns = long_list(g);
    } else {
        unsigned count = g.chance(45) ? 1 : 2 + g.pick(3);
        for (unsigned i = 0; i < count; ++i)
            patterns.push_back(pattern_for(g, g.one(g.names)));
    }
    std::string line = spelled(g, "Host") + separator(g);
    for (std::size_t i = 0; i < patterns.size(); ++i)
        line += (i == 0 ? "" : blanks(g)) + patterns[i];
    return line + line_tail(g, 15);
}

std::string match_list(generator& g)
{
    std::vector<std::string> list;
    if (g.chance(6)) {
        list = long_list(g);
    } else {
        unsigned count = 1 + g.pick(3);
        for (unsigned i = 0; i < count; ++i) {
            std::string pattern = pattern_for(g, g.one(g.names));
            pattern.erase(std::remove(pattern.begin(), pattern.end(), '"'), pattern.end());
            std::replace(pattern.begin(), pattern.end(), ' ', ',');
            list.push_back(pattern);
        }
    }
    std::string joined;
    for (const std::string& item : list)
        joined += (joined.empty() ? "" : ",") + item;
    return joined;
}

std::string match_line(generator& g)
{
    std::string line = spelled(g, "Match") + blanks(g);
    std::string host = spelled(g, "host");
    unsigned kind = g.pick(g.plain ? 45 : 100);
    if (kind < 15)
        line += spelled(g, "all");
    else if (kind < 45)
        line += host + blanks(g) + match_list(g);
    else if (kind < 58)
        line += spelled(g, "originalhost") + blanks(g) + match_list(g);
    else if (kind < 68)
        line += host + blanks(g) + match_list(g) + " user " + g.one({"root", "alice", "r*"});
    else if (kind < 75)
        line += "!" + host + blanks(g) + match_list(g);
    else if (kind < 81)
        line += std::string(g.chance(50) ? "localuser " : "user ") + (g.chance(70) ? LOCAL_USER : "nobody");
    else if (kind < 86)
        line += host + blanks(g) + match_list(g) + (g.chance(50) ? " !exec \"false\"" : " exec \"true\"");
    else if (kind < 91)
        line += host + "=" + match_list(g);
    else if (kind < 95)
        line += "\"host\" " + match_list(g);
    else
        line += host + blanks(g) + "\"" + match_list(g) + "\"";
    return line + line_tail(g, 8);
}

// A value from `pool`, now and then one longer than 255 bytes.
std::string setting_value(generator& g, const std::vector<std::string>& pool)
{
    if (!g.plain && g.chance(3))
        return std::string(250 + g.pick(80), 'v');
    return g.one(pool);
}

std::string port_value(generator& g)
{
    return !g.plain && g.chance(2) ? g.one(BAD_PORTS) : g.one(PORTS);
}

std::string include_line(generator& g, int depth);

// A line of a section: a setting of ours, another keyword, an Include, a
// comment or nothing.
std::string body_line(generator& g, int depth)
{
    unsigned kind = g.pick(100);
    std::string line = indent(g);
    if (kind < 24)
        return line + spelled(g, "User") + separator(g) + (g.plain      ? g.one(PLAIN_USERS)
                                                              : g.chance(2) ? g.one(BAD_USERS)
                                                                            : setting_value(g, USERS)) +
               line_tail(g, 6);
    if (kind < 44)
        return line + spelled(g, "Port") + separator(g) + port_value(g) + line_tail(g, 6);
    if (kind < 64)
        return line + spelled(g, g.chance(50) ? "HostName" : "Hostname") + separator(g) +
               setting_value(g, g.plain ? PLAIN_HOSTNAMES : HOSTNAMES) + line_tail(g, 6);
    if (kind < 82) {
        std::string other = g.plain ? g.one(PLAIN_OTHERS) : g.chance(2) ? "Hostnmae typo.example" : g.one(OTHERS);
        std::size_t space = other.find(' ');
        return line + spelled(g, other.substr(0, space)) + separator(g) + other.substr(space + 1);
    }
    if (kind < 88 && depth < 2)
        return line + include_line(g, depth);
    if (kind < 94)
        return line + (g.chance(20) ? "#" + std::string(300 + g.pick(900), 'c')
                                    : g.one({"# a comment", "#Host x", "#"}));
    return "";
}

// A file of settings for an Include, sometimes with sections of its own.
std::string included_body(generator& g, int depth)
{
    std::string body;
    unsigned lines = 1 + g.pick(3);
    for (unsigned i = 0; i < lines; ++i)
        body += body_line(g, depth) + "\n";
    if (g.chance(30)) {
        body += host_line(g) + "\n";
        body += body_line(g, depth) + "\n";
    }
    return body;
}

std::string include_line(generator& g, int depth)
{
    std::string keyword = spelled(g, "Include") + separator(g);
    unsigned how = g.pick(100);
    if (how < 10)
        return keyword + "inc/missing.conf";
    std::string name = "inc/f" + std::to_string(++g.included) + ".conf";
    std::size_t at = g.files.size();
    g.files.push_back({".ssh/" + name, ""});
    g.files[at].bytes = included_body(g, depth + 1);
    if (how < 55)
        return keyword + name;
    if (how < 85)
        return keyword + HOME_MARK + "/.ssh/" + name;
    if (how < 93)
        return keyword + "~/.ssh/" + name;
    return keyword + "inc/f*.conf";
}

// The line ends: LF, CR LF, or each line either; a lone CR inside one line.
std::string with_line_ends(generator& g, const std::vector<std::string>& lines)
{
    unsigned mode = g.pick(100);
    std::size_t lone_cr = !g.plain && g.chance(5) ? g.pick(lines.size()) : lines.size();
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (i == lone_cr && line.size() > 2)
            line.insert(1 + g.pick(line.size() - 2), "\r");
        bool crlf = mode >= 90 ? g.chance(50) : mode >= 75;
        bool last = i + 1 == lines.size();
        out += line + (last && g.chance(12) ? "" : crlf ? "\r\n" : "\n");
    }
    return out;
}

} // namespace

random_case generate_case(std::uint64_t seed, long index)
{
    generator g{std::mt19937_64(mixed(seed ^ mixed(static_cast<std::uint64_t>(index)))), {}, {}, {}, 0, false};
    g.plain = g.chance(30);
    std::vector<std::string> pool = NAMES;
    unsigned count = 3 + g.pick(4);
    for (unsigned i = 0; i < count; ++i) {
        std::size_t at = g.pick(pool.size());
        g.names.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<long>(at));
    }
    g.files.push_back({".ssh/config", ""});
    std::vector<std::string> lines;
    unsigned top = g.chance(60) ? 0 : 1 + g.pick(2);
    for (unsigned i = 0; i < top; ++i)
        lines.push_back(body_line(g, 0));
    unsigned sections = 2 + g.pick(5);
    for (unsigned s = 0; s < sections; ++s) {
        lines.push_back(g.chance(70) ? host_line(g) : match_line(g));
        unsigned body = g.pick(5);
        for (unsigned i = 0; i < body; ++i)
            lines.push_back(body_line(g, 0));
    }
    std::string bytes = with_line_ends(g, lines);
    if (!g.plain && g.chance(3))
        bytes = "\xEF\xBB\xBF" + bytes;
    g.files[0].bytes = bytes;

    random_case c;
    c.files = g.files;
    std::vector<std::string> hosts = g.candidates;
    for (std::size_t i = hosts.size(); i > 1; --i)
        std::swap(hosts[i - 1], hosts[g.pick(i)]);
    if (hosts.size() > 7)
        hosts.resize(7);
    hosts.push_back("unlisted.example.net");
    c.hosts = hosts;
    return c;
}
