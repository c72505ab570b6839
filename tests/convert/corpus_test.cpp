// The corpus of OpenSSH configurations, converted and read back: for every
// file and every host worth typing, the front end reading the converted
// file gives the user, port, host name and TERM that OpenSSH's own client
// prints with `ssh -G`, or the converter warned on a line that concerns
// that host. OpenSSH is required: without it the test fails.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fnmatch.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>

#include "support/run_program.hpp"

namespace {

const std::string CORPUS = std::string(VORN_SOURCE_DIR) + "/tests/convert/corpus";
const std::string BOM = "\xEF\xBB\xBF";

struct connection {
    std::string user, port, host, term;
    bool operator==(const connection& other) const
    {
        return user == other.user && port == other.port && host == other.host && term == other.term;
    }
};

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
    for (std::string entry; std::getline(entries, entry, ':');) {
        std::string candidate = (entry.empty() ? "." : entry) + "/ssh";
        if (access(candidate.c_str(), X_OK) != 0)
            continue;
        run_result r = run_program(candidate, {"ssh", "-V"}, {}, "/");
        if (r.err.rfind("OpenSSH", 0) == 0)
            return candidate;
    }
    return "";
}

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

struct converted_file {
    std::string out, err;
    int status;
    std::vector<std::pair<std::string, long>> warnings; // file and line of each
};

converted_file convert(const std::string& path, const std::string& cwd)
{
    run_result r = run_program(VORN_VORNCFG, {"vorncfg", "--convert", path}, {}, cwd);
    converted_file c{r.out, r.err, r.status, {}};
    for (const std::string& line : lines_of(r.err)) {
        std::size_t at = line.find(": warning: ");
        std::size_t colon = line.rfind(':', at - 1);
        if (at != std::string::npos && colon != std::string::npos)
            c.warnings.push_back({line.substr(0, colon), std::stol(line.substr(colon + 1, at - colon - 1))});
    }
    return c;
}

connection openssh_reading(const std::string& ssh, const std::string& home, const std::string& file,
                           const std::string& host, int* status)
{
    run_result r = run_program(ssh, {"ssh", "-G", "-F", file, host}, {"HOME=" + home, "PATH=/usr/bin:/bin"}, home);
    *status = r.status;
    connection c;
    for (const std::string& line : lines_of(r.out)) {
        std::size_t space = line.find(' ');
        std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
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
    connection c{login_name(), "22", "", ""};
    std::vector<std::string> positional;
    for (std::size_t i = 1; i < r.received.size(); ++i) {
        const std::string& entry = r.received[i];
        if (entry == "-p" || entry == "-t" || entry == "-s" || entry == "-k" || entry == "-m") {
            std::string value = i + 1 < r.received.size() ? r.received[++i] : "";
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

// Where the block of Hostname lines starts with one for every host.
const std::string HOSTNAMES_FOR_EVERY_HOST = "# HostName: here the last that applies wins\nHost *\n";

// The 1-based line at which `text` holds `part` (its last line), or 0.
long line_of(const std::string& text, const std::string& part)
{
    std::size_t at = text.find(part);
    if (at == std::string::npos)
        return 0;
    return static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(at + part.size()), '\n'));
}

struct figures {
    int pairs = 0, exact = 0, warned = 0, differing = 0;
};

// Copies the corpus to HOME/.ssh, where OpenSSH looks for relative Includes.
void copy_tree(const std::string& from, const std::string& to)
{
    mkdir(to.c_str(), 0700);
    DIR* dir = opendir(from.c_str());
    ASSERT_NE(dir, nullptr) << from;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info;
        stat((from + "/" + name).c_str(), &info);
        if (S_ISDIR(info.st_mode)) {
            copy_tree(from + "/" + name, to + "/" + name);
        } else {
            std::string bytes = read_file(from + "/" + name);
            FILE* out = fopen((to + "/" + name).c_str(), "wb");
            ASSERT_NE(out, nullptr);
            fwrite(bytes.data(), 1, bytes.size(), out);
            fclose(out);
        }
    }
    closedir(dir);
}

std::vector<std::string> corpus_files(const std::string& dir, const std::string& suffix)
{
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (dirent* entry = d != nullptr ? readdir(d) : nullptr) {
        std::string name = entry->d_name;
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    if (d != nullptr)
        closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ConvertCorpus, FrontEndOnConvertedFileAgreesWithOpenSsh)
{
    std::string ssh = find_openssh();
    ASSERT_FALSE(ssh.empty()) << "OpenSSH's ssh is not on PATH: tools/prerequisites.sh ssh installs it";
    temp_dir home;
    std::string dot_ssh = home.path + "/.ssh";
    copy_tree(CORPUS, dot_ssh);
    std::vector<std::string> names = corpus_files(dot_ssh, ".config");
    ASSERT_GE(names.size(), 8u);
    std::vector<std::string> included;
    for (const std::string& name : corpus_files(dot_ssh + "/include.d", ".conf"))
        included.push_back(dot_ssh + "/include.d/" + name);
    figures total;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string path = dot_ssh + "/" + name;
        converted_file converted = convert(path, home.path);
        ASSERT_EQ(converted.status, converted.warnings.empty() ? 0 : 1) << converted.err;
        temp_dir run;
        run.write("vorn.cfg", converted.out);
        // The converted file is clean for vorncfg --all, but for one thing the
        // conversion does on purpose: a Hostname for every host goes first in
        // the block of Hostname lines, and later ones replace it.
        run_result lint = run_program(VORN_VORNCFG, {"vorncfg", "--all", "x"}, {}, run.path);
        std::string default_hostname = "Hostname replaces the one of line " +
                                       std::to_string(line_of(converted.out, HOSTNAMES_FOR_EVERY_HOST) + 1);
        for (const std::string& line : lines_of(lint.out)) {
            if (line.find("warning:") != std::string::npos) {
                EXPECT_NE(line.find(default_hostname), std::string::npos) << line << "\n" << converted.out;
            }
        }

        // A file OpenSSH rejects (a byte-order mark) is compared as read without the mark.
        std::string bytes = read_file(path);
        std::string oracle_file = path;
        bool rejected = bytes.rfind(BOM, 0) == 0;
        if (rejected) {
            oracle_file = path + ".nobom";
            home.write(".ssh/" + name + ".nobom", bytes.substr(BOM.size()));
        }
        std::vector<std::string> lines = lines_of(without_bom(bytes));
        std::vector<std::string> sources = {path};
        if (name == "include.config")
            sources.insert(sources.end(), included.begin(), included.end());
        figures file;
        for (const std::string& host : hosts_worth_typing(sources)) {
            int status = 0;
            connection theirs = openssh_reading(ssh, home.path, oracle_file, host, &status);
            ASSERT_EQ(status, 0) << host;
            if (rejected) {
                int original_status = 0;
                openssh_reading(ssh, home.path, path, host, &original_status);
                EXPECT_NE(original_status, 0);
            }
            connection ours = vorn_reading(run.path, host);
            bool warned = false;
            for (const auto& warning : converted.warnings)
                warned |= warning.first != path || concerns(lines, warning.second, host) ||
                          (rejected && warning.second == 1);
            ++file.pairs;
            if (ours == theirs && !rejected) {
                ++file.exact;
            } else if (warned && (!rejected || ours == theirs)) {
                ++file.warned;
            } else {
                ++file.differing;
                ADD_FAILURE() << host << ": OpenSSH " << theirs << ", Vorn " << ours << "\n" << converted.out;
            }
        }
        std::cout << name << ": " << file.pairs << " pairs, " << file.exact << " exact, " << file.warned
                  << " warned, " << file.differing << " differing without a warning\n";
        total.pairs += file.pairs;
        total.exact += file.exact;
        total.warned += file.warned;
        total.differing += file.differing;
    }
    std::cout << "corpus: " << names.size() << " files, " << total.pairs << " pairs, " << total.exact << " exact, "
              << total.warned << " warned, " << total.differing << " differing without a warning\n";
    EXPECT_EQ(total.differing, 0);
}

} // namespace
