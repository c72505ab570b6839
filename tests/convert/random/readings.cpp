// The case on disk and what the programs make of it: the files with and
// without probes, the converter's warnings, ssh -G's reading and the
// lint's report.
//
// Which lines OpenSSH applies to a host is asked of ssh -G itself: each
// file is run with a line "SendEnv VP_F_L" after each of its lines (file
// F, line L). SendEnv adds up over every line that applies, so ssh -G's
// sendenv list names the lines read while a section that applies was
// open (after a Host or Match line: whether that section applies). The
// probes change nothing else ssh -G prints (VORN_RANDOM_CHECK_PROBES
// checks that).
#include "convert/random/readings.hpp"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "convert/corpus_support.hpp"
#include "support/run_program.hpp"

namespace {

const char PROBE[] = "VP_";

std::string replaced_home(std::string bytes, const std::string& home)
{
    for (std::size_t at; (at = bytes.find(HOME_MARK)) != std::string::npos;)
        bytes.replace(at, HOME_MARK.size(), home);
    return bytes;
}

} // namespace

// The lines of `bytes`, each with its line feed (the last may lack one).
std::vector<std::string> pieces_of(const std::string& bytes)
{
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        pieces.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return pieces;
}

namespace {

// The file with a probe after each of its lines.
std::string probed(const std::string& bytes, std::size_t file)
{
    std::string out;
    long line = 0;
    for (std::string piece : pieces_of(bytes)) {
        if (piece.back() != '\n')
            piece += '\n';
        out += piece + "SendEnv " + PROBE + std::to_string(file) + "_" + std::to_string(++line) + "\n";
    }
    return out;
}

} // namespace

void write_files(const random_case& c, const std::string& home, bool with_probes)
{
    mkdir(home.c_str(), 0700);
    mkdir((home + "/.ssh").c_str(), 0700);
    mkdir((home + "/.ssh/inc").c_str(), 0700);
    for (std::size_t i = 0; i < c.files.size(); ++i) {
        std::string bytes = replaced_home(c.files[i].bytes, home);
        std::ofstream(home + "/" + c.files[i].path, std::ios::binary) << (with_probes ? probed(bytes, i) : bytes);
    }
}

namespace {

const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";

} // namespace

// The lines of each file of the case, without their line feeds.
std::vector<std::vector<std::string>> lines_of_case(const random_case& c)
{
    std::vector<std::vector<std::string>> files;
    for (const config_file& file : c.files) {
        std::vector<std::string> lines;
        for (std::string piece : pieces_of(file.bytes)) {
            if (piece.back() == '\n')
                piece.pop_back();
            lines.push_back(piece);
        }
        files.push_back(lines);
    }
    return files;
}

// The keyword of a line about as OpenSSH finds it (quotes dropped), A-Z
// folded.
std::string keyword_of(std::string line)
{
    if (line.rfind(BYTE_ORDER_MARK, 0) == 0)
        line.erase(0, BYTE_ORDER_MARK.size());
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return "";
    std::size_t end = line.find_first_of(" \t\r=", start);
    std::string keyword = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    keyword.erase(std::remove(keyword.begin(), keyword.end(), '"'), keyword.end());
    return lower(keyword);
}

std::string line_at(const std::vector<std::vector<std::string>>& lines, const place& at)
{
    if (at.file >= lines.size() || at.line < 1 || static_cast<std::size_t>(at.line) > lines[at.file].size())
        return "";
    return lines[at.file][static_cast<std::size_t>(at.line) - 1];
}

// Whether a pattern of the Host or Match line names `host`: its words
// (up to one beginning with '#'), split at '=' and ',' too, without
// quotes, backslashes and a leading '!', compared with the case folded.
bool names_host(const std::string& line, const std::string& host)
{
    std::string words = line;
    for (char& c : words)
        if (c == '=' || c == ',' || c == '\t' || c == '\r')
            c = ' ';
    std::istringstream in(words);
    std::string word;
    in >> word; // the keyword
    while (in >> word && word[0] != '#') {
        std::string bare;
        for (char c : word)
            if (c != '"' && c != '\'' && c != '\\')
                bare += c;
        if (!bare.empty() && bare[0] == '!')
            bare.erase(0, 1);
        if (!bare.empty() && fnmatch(bare.c_str(), host.c_str(), FNM_CASEFOLD) == 0)
            return true;
    }
    return false;
}

namespace {

// The file of the case a program named by `path`; files.size() for none.
std::size_t file_named(const random_case& c, const std::string& home, const std::string& path)
{
    for (std::size_t i = 0; i < c.files.size(); ++i)
        if (path == home + "/" + c.files[i].path)
            return i;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
        std::string tail = "/" + c.files[i].path.substr(c.files[i].path.find('/') + 1);
        if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
            return i;
    }
    return c.files.size();
}

} // namespace

// The converter's "FILE:LINE: warning: TEXT" lines.
std::vector<warning_at> converter_warnings(const std::string& err, const random_case& c, const std::string& home)
{
    std::vector<warning_at> warnings;
    for (const std::string& line : lines_of(err)) {
        std::size_t at = line.find(": warning: ");
        if (at == std::string::npos || at == 0)
            continue;
        std::size_t colon = line.rfind(':', at - 1);
        if (colon == std::string::npos)
            continue;
        place where{file_named(c, home, line.substr(0, colon)),
                    std::atol(line.substr(colon + 1, at - colon - 1).c_str())};
        warnings.push_back({where, line.substr(at + 11)});
    }
    return warnings;
}

openssh_view openssh_of(const std::string& ssh, const random_case& c, const std::string& home,
                        const std::string& host)
{
    openssh_output o = openssh_settings(ssh, home, home + "/.ssh/config", host);
    const run_result& r = o.run;
    openssh_view view;
    view.status = r.status;
    view.err = r.err;
    for (const auto& [key, value] : o.settings) {
        if (key == "user")
            view.user = value;
        else if (key == "port")
            view.port = value;
        else if (key == "hostname")
            view.host = value;
        else if ((key == "proxyjump" || key == "proxycommand") && value != "none")
            view.proxy = key + " " + value;
        else if (key == "sendenv" && value.rfind(PROBE, 0) == 0) {
            std::size_t mark = value.find('_', sizeof PROBE - 1);
            view.active.insert({std::strtoul(value.c_str() + sizeof PROBE - 1, nullptr, 10),
                                std::atol(value.c_str() + mark + 1)});
        }
    }
    for (const std::string& line : lines_of(r.err)) {
        std::size_t at = line.find(" line ");
        if (at == std::string::npos)
            continue;
        // "FILE line N: ..." or "FILE: line N: ..."
        std::string path = line.substr(0, at);
        if (!path.empty() && path.back() == ':')
            path.pop_back();
        long probed_line = std::atol(line.c_str() + at + 6);
        view.named.push_back({file_named(c, home, path), (probed_line + 1) / 2});
    }
    return view;
}

lint_view lint_of(const std::string& out)
{
    std::vector<std::string> findings;
    for (const std::string& line : lines_of(out)) {
        if (line.rfind("    ", 0) == 0 && !findings.empty())
            findings.back() += " " + line.substr(4);
        else
            findings.push_back(line);
    }
    lint_view view;
    const std::string file = "vorn.cfg:";
    for (const std::string& finding : findings) {
        if (finding.rfind(file, 0) != 0)
            continue;
        std::size_t end = finding.find(": ", file.size());
        if (end == std::string::npos || end == file.size())
            continue;
        long line = std::atol(finding.c_str() + file.size());
        std::string rest = finding.substr(end + 2);
        if (rest.rfind("warning: ", 0) == 0)
            view.warnings.insert({line, rest.substr(9)});
        else if (rest.rfind("Host ", 0) == 0 && rest.find(" does not match ") != std::string::npos)
            view.verdicts[line] = false;
        else if (rest.rfind("Host ", 0) == 0 && rest.find(" matches ") != std::string::npos)
            view.verdicts[line] = true;
    }
    return view;
}

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static const char DIGITS[] = "0123456789abcdef";
            out += "\\x";
            out += DIGITS[c >> 4];
            out += DIGITS[c & 15];
        }
    }
    return out + "'";
}
