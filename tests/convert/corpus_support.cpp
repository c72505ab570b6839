// What OpenSSH's ssh -G and the front end make of a host, and the hosts
// of an OpenSSH file worth typing.
#include "convert/corpus_support.hpp"

#include <fnmatch.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "support/run_program.hpp"

namespace {

std::string login_name()
{
    passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_name : "";
}

// The words of an OpenSSH line: the keyword ends at '=' too; quotes dropped.
std::vector<std::string> words_of(std::string line)
{
    std::replace(line.begin(), line.end(), '=', ' ');
    line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word && word[0] != '#';)
        words.push_back(word);
    return words;
}

// The patterns a Host line, or a Match host / originalhost line, names
// (negated ones with their '!'); Match with other criteria gives "*".
std::vector<std::string> patterns_of(const std::vector<std::string>& words)
{
    std::vector<std::string> patterns;
    if (words.empty())
        return patterns;
    std::string keyword = lower(words[0]);
    if (keyword == "host")
        patterns.assign(words.begin() + 1, words.end());
    if (keyword == "match") {
        std::string criterion = words.size() > 1 ? lower(words[1]) : "";
        if ((criterion == "host" || criterion == "originalhost") && words.size() > 2) {
            std::istringstream list(lower(words[2]));
            for (std::string item; std::getline(list, item, ',');)
                patterns.push_back(item);
        } else {
            patterns.push_back("*");
        }
    }
    return patterns;
}

} // namespace



std::ostream& operator<<(std::ostream& out, const connection& c)
{
    return out << "user '" << c.user << "' port '" << c.port << "' host '" << c.host << "' term '" << c.term << "'";
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// OpenSSH's client along PATH (the one `ssh -V` calls OpenSSH), or "".
std::string find_openssh()
{
    const char* path = std::getenv("PATH");
    std::istringstream entries(path != nullptr ? path : "/usr/bin:/bin");
    temp_dir cwd; // ssh -V runs in a folder of its own, not the user's
    for (std::string entry; std::getline(entries, entry, ':');) {
        std::string candidate = (entry.empty() ? "." : entry) + "/ssh";
        if (access(candidate.c_str(), X_OK) != 0)
            continue;
        run_result r = run_program(candidate, {"ssh", "-V"}, {}, cwd.path);
        if (r.err.rfind("OpenSSH", 0) == 0)
            return candidate;
    }
    return "";
}




std::string without_bom(const std::string& text)
{
    return text.rfind(BOM, 0) == 0 ? text.substr(BOM.size()) : text;
}

// Each alias as written and in capitals, two instances of each wildcard,
// each negated host, and a host only catch-all sections match.
std::set<std::string> hosts_worth_typing(const std::vector<std::string>& files)
{
    std::set<std::string> hosts = {"unlisted.example.net"};
    for (const std::string& file : files)
        for (const std::string& line : lines_of(without_bom(read_file(file))))
            for (std::string pattern : patterns_of(words_of(line))) {
                if (pattern[0] == '!')
                    pattern.erase(0, 1);
                if (pattern.find_first_of("*?") == std::string::npos) {
                    hosts.insert(pattern);
                    std::string capitals = pattern;
                    std::transform(pattern.begin(), pattern.end(), capitals.begin(), ::toupper);
                    hosts.insert(capitals);
                    continue;
                }
                for (const char* instance : {"", "x7"}) {
                    std::string host;
                    for (char c : pattern)
                        host += c == '*' ? instance : c == '?' ? std::string(*instance ? "9" : "a") : std::string(1, c);
                    if (!host.empty() && host[0] != '.' && host[0] != '-')
                        hosts.insert(host);
                }
            }
    return hosts;
}

// Whether a warning on `line` (1-based) of the converted file concerns
// `host`: the lines before the first section concern every host, a
// section's lines the hosts any of its patterns (negated ones included)
// match.
bool concerns(const std::vector<std::string>& lines, long line, const std::string& host)
{
    for (long n = std::min<long>(line, static_cast<long>(lines.size())); n >= 1; --n) {
        std::vector<std::string> patterns = patterns_of(words_of(lines[n - 1]));
        if (patterns.empty())
            continue;
        for (std::string pattern : patterns) {
            if (pattern[0] == '!')
                pattern.erase(0, 1);
            if (fnmatch(pattern.c_str(), host.c_str(), FNM_CASEFOLD) == 0)
                return true;
        }
        return false;
    }
    return true;
}

openssh_output openssh_settings(const std::string& ssh, const std::string& home, const std::string& file,
                                const std::string& host)
{
    openssh_output o;
    o.run = run_program(ssh, {"ssh", "-G", "-F", file, host}, {"HOME=" + home, "PATH=/usr/bin:/bin"}, home);
    for (const std::string& line : lines_of(o.run.out)) {
        std::size_t space = line.find(' ');
        o.settings.push_back({line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1)});
    }
    return o;
}

connection openssh_reading(const std::string& ssh, const std::string& home, const std::string& file,
                           const std::string& host, int* status)
{
    openssh_output o = openssh_settings(ssh, home, file, host);
    *status = o.run.status;
    connection c;
    for (const auto& [key, value] : o.settings) {
        if (key == "user")
            c.user = value;
        else if (key == "port")
            c.port = value;
        else if (key == "hostname")
            c.host = value;
        else if (key == "setenv" && value.rfind("TERM=", 0) == 0 && c.term.empty())
            c.term = value.substr(5);
    }
    return c;
}

// The front end with the converted file as vorn.cfg: what the backend got.
connection vorn_reading(const std::string& dir, const std::string& host)
{
    run_result r = run_program(VORN_SSH, {"ssh", host},
                               {"PATH=" + std::string(VORN_BACKEND_DIR), "VORND386_RECORD=.record"}, dir);
    EXPECT_TRUE(r.launched) << host << ": " << r.err;
    return backend_connection(r.received);
}

// What a backend command line asks for, OpenSSH's defaults filling the gaps.
connection backend_connection(const std::vector<std::string>& received)
{
    connection c{login_name(), "22", "", ""};
    std::vector<std::string> positional;
    for (std::size_t i = 1; i < received.size(); ++i) {
        const std::string& entry = received[i];
        if (entry == "-p" || entry == "-t" || entry == "-s" || entry == "-k" || entry == "-m") {
            std::string value = i + 1 < received.size() ? received[++i] : "";
            if (entry == "-p")
                c.port = value;
            if (entry == "-t")
                c.term = value;
        } else if (entry.size() == 2 && entry[0] == '-') {
            continue;
        } else {
            positional.push_back(entry);
        }
    }
    if (positional.size() == 2)
        c.user = positional[0];
    if (!positional.empty())
        c.host = positional.back();
    // OpenSSH prints the host name in lower case; DNS names know no case.
    c.host = lower(c.host);
    return c;
}

