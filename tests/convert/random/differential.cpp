// One random case through OpenSSH's ssh -G, vorncfg --convert and the
// front end, and vorncfg's lint.
//
// Which lines OpenSSH applies to a host is asked of ssh -G itself: each
// file is run with a line "SendEnv VP_F_L" after each of its lines (file
// F, line L). SendEnv adds up over every line that applies, so ssh -G's
// sendenv list names the lines read while a section that applies was
// open (after a Host or Match line: whether that section applies). The
// probes change nothing else ssh -G prints.
//
// The verdicts:
// - a pair (file, host): ssh -G's user, port and host name against the
//   front end's on the converted file. Equal; or warned, when each field
//   that differs has a converter warning that explains it: one on a line
//   that sets that field (for a front end that refuses the file: any of
//   the three), on an Include, or on a Host or Match line whose section
//   holds such a line or an Include; and on a line OpenSSH applies to the
//   host, or on a Host or Match line one of whose patterns names the host
//   (that section may apply here though it does not for OpenSSH); else
//   silent. Where ssh -G rejects the file the converter must exit
//   with 2 or warn on the line ssh -G names (on any line when it names
//   none; on an Include line too when it names a line of an included
//   file, which the converter may not have read).
// - the lint, `vorncfg -v HOST` on the original file: for each Host line,
//   a warning that OpenSSH would decide otherwise ("only the first
//   pattern is used", "a pattern beginning with '!'") only where ssh -G's
//   verdict differs from ours, and some warning on the line wherever it
//   does; "OpenSSH would connect through" only where ssh -G goes through
//   a proxy, and wherever it does unless a warning on a Host or Include
//   line OpenSSH applies says that section is read otherwise; no
//   "unknown keyword" (nor the converter's "unknown to OpenSSH") for a
//   file OpenSSH accepts without IgnoreUnknown.
// - a conversion without a warning: `vorncfg --all` on its output warns
//   of nothing.
#include "convert/random/differential.hpp"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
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

const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";

struct place {
    std::size_t file;
    long line;
    bool operator<(const place& other) const
    {
        return file != other.file ? file < other.file : line < other.line;
    }
    bool operator==(const place& other) const { return file == other.file && line == other.line; }
};

struct warning_at {
    place at;
    std::string text;
};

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

// What ssh -G makes of the probed files for `host`.
struct openssh_view {
    int status = -1;
    std::string user, port, host, proxy, err;
    std::set<place> active;   // the lines read while a section that applies was open
    std::vector<place> named; // the lines its error messages name
};

openssh_view openssh_of(const std::string& ssh, const random_case& c, const std::string& home,
                        const std::string& host)
{
    run_result r = run_program(ssh, {"ssh", "-G", "-F", home + "/.ssh/config", host},
                               {"HOME=" + home, "PATH=/usr/bin:/bin"}, home);
    openssh_view view;
    view.status = r.status;
    view.err = r.err;
    for (const std::string& line : lines_of(r.out)) {
        std::size_t space = line.find(' ');
        std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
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

// The lint's report: its warnings and the verdict of each Host line.
struct lint_view {
    std::multimap<long, std::string> warnings;
    std::map<long, bool> verdicts;
};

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

bool begins(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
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

std::string listed(const std::vector<warning_at>& warnings)
{
    std::string out;
    for (const warning_at& w : warnings)
        out += "\n    converter: file " + std::to_string(w.at.file) + " line " + std::to_string(w.at.line) + ": " +
               w.text;
    return out;
}

// Whether a line of `keyword` sets `field` ("user", "port", "host", or
// "refused": any of them).
bool sets_field(const std::string& keyword, const std::string& field)
{
    if (field == "refused")
        return keyword == "user" || keyword == "port" || keyword == "hostname";
    return keyword == (field == "host" ? "hostname" : field);
}

// Whether the section of the Host or Match line `at` holds a line that
// sets `field`, or an Include.
bool section_sets(const std::vector<std::vector<std::string>>& lines, place at, const std::string& field)
{
    for (++at.line;; ++at.line) {
        if (at.file >= lines.size() || static_cast<std::size_t>(at.line) > lines[at.file].size())
            return false;
        std::string keyword = keyword_of(line_at(lines, at));
        if (keyword == "host" || keyword == "match")
            return false;
        if (keyword == "include" || sets_field(keyword, field))
            return true;
    }
}

// Whether warning `w` explains that `field` differs for `host`: it stands
// on a line that sets the field, an Include, or a Host or Match line whose
// section sets it; and OpenSSH applies that line to the host, or it is a
// Host or Match line with a pattern naming the host.
bool explains(const warning_at& w, const std::string& field, const std::string& host, const openssh_view& theirs,
              const std::vector<std::vector<std::string>>& lines)
{
    std::string line = line_at(lines, w.at);
    std::string keyword = keyword_of(line);
    bool section = keyword == "host" || keyword == "match";
    if (section ? !section_sets(lines, w.at, field) : !sets_field(keyword, field) && keyword != "include")
        return false;
    return theirs.active.count(w.at) != 0 || (section && names_host(line, host));
}

struct case_run {
    const random_case& c;
    std::string ssh;
    temp_dir home, run, lint;
    run_result converted;
    std::vector<warning_at> warnings;
    std::vector<std::vector<std::string>> lines;
    bool ignores_unknown = false;
    bool converter_claims_checked = false;
    figures f;
};

void add_finding(case_run& r, const std::string& kind, const std::string& host, const std::string& detail)
{
    r.f.findings.push_back({kind, host, detail, -1});
    if (std::getenv("VORN_RANDOM_SHOW") != nullptr)
        std::cerr << "  " << host << ": " << kind << ": " << detail << "\n";
}

void show(const std::string& host, const std::string& verdict)
{
    if (std::getenv("VORN_RANDOM_SHOW") != nullptr)
        std::cerr << "  " << host << ": " << verdict << "\n";
}

// The converter and the front end against ssh -G for one host.
void compare_conversion(case_run& r, const std::string& host, const openssh_view& theirs)
{
    ++r.f.pairs;
    if (theirs.status != 0) {
        ++r.f.rejected;
        bool told = r.converted.status == 2;
        bool in_included = false;
        for (const place& named : theirs.named)
            in_included |= named.file != 0;
        for (const warning_at& w : r.warnings)
            told |= theirs.named.empty() ||
                    std::find(theirs.named.begin(), theirs.named.end(), w.at) != theirs.named.end() ||
                    (in_included && keyword_of(line_at(r.lines, w.at)) == "include");
        std::string first_error = lines_of(theirs.err).empty() ? "" : lines_of(theirs.err)[0];
        if (told) {
            ++r.f.warned;
            show(host, "rejected by ssh -G, warned: " + first_error);
        } else {
            ++r.f.silent;
            add_finding(r, "converter: ssh -G rejects the file, no warning on the line it names", host,
                        "ssh -G: " + quoted(first_error) + listed(r.warnings));
        }
        return;
    }
    run_result front = run_program(VORN_SSH, {"ssh", host},
                                   {"PATH=" + std::string(VORN_BACKEND_DIR), "VORND386_RECORD=.record"},
                                   r.run.path);
    connection ours = backend_connection(front.received);
    std::vector<std::string> differing;
    if (!front.launched) {
        differing.push_back("refused");
    } else {
        if (ours.user != theirs.user)
            differing.push_back("user");
        if (ours.port != theirs.port)
            differing.push_back("port");
        if (ours.host != theirs.host)
            differing.push_back("host");
    }
    std::string both = "OpenSSH user " + quoted(theirs.user) + " port " + quoted(theirs.port) + " host " +
                       quoted(theirs.host) + "; Vorn " +
                       (front.launched ? "user " + quoted(ours.user) + " port " + quoted(ours.port) + " host " +
                                             quoted(ours.host)
                                       : "refuses: " + quoted(lines_of(front.err).empty() ? "" : lines_of(front.err)[0]));
    if (differing.empty()) {
        ++r.f.equal;
        show(host, "equal: " + both);
        return;
    }
    std::vector<warning_at> explaining;
    for (const std::string& field : differing) {
        bool explained = false;
        for (const warning_at& w : r.warnings)
            if (explains(w, field, host, theirs, r.lines)) {
                explained = true;
                explaining.push_back(w);
            }
        if (!explained) {
            ++r.f.silent;
            add_finding(r, "converter: " + field + " differs, no warning explains it", host, both + listed(r.warnings));
            return;
        }
    }
    ++r.f.warned;
    show(host, "warned: " + both + listed(explaining));
}

// The lint's claims about OpenSSH for one host against ssh -G.
void compare_lint(case_run& r, const std::string& host, const openssh_view& theirs)
{
    run_result report = run_program(VORN_VORNCFG, {"vorncfg", "-v", host}, {}, r.lint.path);
    lint_view lint = lint_of(report.out);
    for (const auto& verdict : lint.verdicts) {
        place at{0, verdict.first};
        if (keyword_of(line_at(r.lines, at)) != "host")
            continue;
        bool openssh_applies = theirs.active.count(at) != 0;
        bool claim = false, warned = false;
        auto range = lint.warnings.equal_range(verdict.first);
        for (auto w = range.first; w != range.second; ++w) {
            warned = true;
            claim |= begins(w->second, "only the first pattern is used") ||
                     begins(w->second, "a pattern beginning with '!'");
        }
        ++r.f.host_lines;
        std::string detail = "line " + std::to_string(verdict.first) + " " + quoted(line_at(r.lines, at)) +
                             ": OpenSSH " + (openssh_applies ? "applies it" : "does not") + ", Vorn " +
                             (verdict.second ? "applies it" : "does not");
        if (verdict.second == openssh_applies) {
            if (claim) {
                ++r.f.false_claims;
                add_finding(r, "lint: says OpenSSH decides a Host line otherwise, ssh -G agrees", host, detail);
            } else {
                ++r.f.lines_agree;
            }
        } else if (warned) {
            ++r.f.lines_warned;
        } else {
            ++r.f.lines_silent;
            add_finding(r, "lint: OpenSSH decides a Host line otherwise, no warning on it", host, detail);
        }
    }
    bool claims_proxy = false, section_told = false;
    for (const auto& w : lint.warnings) {
        claims_proxy |= begins(w.second, "OpenSSH would connect through");
        std::string keyword = keyword_of(line_at(r.lines, {0, w.first}));
        section_told |= (keyword == "host" || keyword == "include") && theirs.active.count({0, w.first}) != 0;
        if (!r.ignores_unknown && begins(w.second, "unknown keyword")) {
            ++r.f.false_claims;
            add_finding(r, "lint: 'unknown keyword' for a line ssh -G accepts", host,
                        "line " + std::to_string(w.first) + ": " + w.second);
        }
    }
    if (claims_proxy && theirs.proxy.empty()) {
        ++r.f.false_claims;
        add_finding(r, "lint: says OpenSSH connects through a proxy, ssh -G connects directly", host, report.out);
    }
    if (!claims_proxy && !theirs.proxy.empty() && !section_told) {
        ++r.f.false_claims;
        add_finding(r, "lint: ssh -G goes through a proxy, the lint does not say so", host,
                    "ssh -G: " + theirs.proxy + "\n" + report.out);
    }
    if (!r.ignores_unknown && !r.converter_claims_checked) {
        r.converter_claims_checked = true;
        for (const warning_at& w : r.warnings)
            if (w.text.find("unknown to OpenSSH") != std::string::npos) {
                ++r.f.false_claims;
                add_finding(r, "converter: 'unknown to OpenSSH' for a line ssh -G accepts", host,
                            "file " + std::to_string(w.at.file) + " line " + std::to_string(w.at.line) + ": " +
                                w.text);
            }
    }
}

// A conversion that warned of nothing: vorncfg --all on its output.
void check_clean_output(case_run& r)
{
    if (r.converted.status != 0)
        return;
    ++r.f.clean_files;
    run_result all = run_program(VORN_VORNCFG, {"vorncfg", "--all", "unlisted.example.net"}, {}, r.run.path);
    for (const std::string& line : lines_of(all.out)) {
        if (line.find(": warning: ") == std::string::npos)
            continue;
        ++r.f.clean_files_warned;
        add_finding(r, "lint --all warns on a conversion that warned of nothing", "",
                    line + "\n  the output:\n" + r.converted.out);
        return;
    }
}

} // namespace

void add_figures(figures& total, const figures& other)
{
    total.files += other.files;
    total.pairs += other.pairs;
    total.equal += other.equal;
    total.warned += other.warned;
    total.silent += other.silent;
    total.rejected += other.rejected;
    total.host_lines += other.host_lines;
    total.lines_agree += other.lines_agree;
    total.lines_warned += other.lines_warned;
    total.lines_silent += other.lines_silent;
    total.false_claims += other.false_claims;
    total.clean_files += other.clean_files;
    total.clean_files_warned += other.clean_files_warned;
    total.findings.insert(total.findings.end(), other.findings.begin(), other.findings.end());
}

figures run_case(const random_case& c, const std::string& ssh)
{
    case_run r{c, ssh, {}, {}, {}, {}, {}, {}, false, false, {}};
    r.f.files = 1;
    write_files(c, r.home.path, false);
    std::string config = r.home.path + "/.ssh/config";
    r.converted = run_program(VORN_VORNCFG, {"vorncfg", "--convert", config}, {}, r.home.path);
    r.warnings = converter_warnings(r.converted.err, c, r.home.path);
    r.run.write("vorn.cfg", r.converted.out);
    r.lint.write("vorn.cfg", read_file(config));
    r.lines = lines_of_case(c);
    for (const auto& file : r.lines)
        for (const std::string& line : file)
            r.ignores_unknown |= keyword_of(line) == "ignoreunknown";
    check_clean_output(r);
    // VORN_RANDOM_CHECK_PROBES: ssh -G on the files as they are too, to
    // see that the probes change nothing else it prints.
    std::vector<openssh_view> unprobed;
    if (std::getenv("VORN_RANDOM_CHECK_PROBES") != nullptr)
        for (const std::string& host : c.hosts)
            unprobed.push_back(openssh_of(ssh, c, r.home.path, host));
    write_files(c, r.home.path, true);
    for (std::size_t i = 0; i < c.hosts.size(); ++i) {
        const std::string& host = c.hosts[i];
        openssh_view theirs = openssh_of(ssh, c, r.home.path, host);
        if (!unprobed.empty() &&
            (unprobed[i].status != theirs.status || unprobed[i].user != theirs.user ||
             unprobed[i].port != theirs.port || unprobed[i].host != theirs.host || unprobed[i].proxy != theirs.proxy))
            add_finding(r, "harness: the probes change what ssh -G prints", host, unprobed[i].err + theirs.err);
        compare_conversion(r, host, theirs);
        if (theirs.status == 0)
            compare_lint(r, host, theirs);
    }
    return r.f;
}

namespace {

bool still_finds(const random_case& c, const std::string& ssh, const std::string& kind, const std::string& host,
                 int& budget)
{
    if (budget <= 0)
        return false;
    --budget;
    for (const finding& f : run_case(c, ssh).findings)
        if (f.kind == kind && f.host == host)
            return true;
    return false;
}

// The words of a line: runs of bytes other than space and tab, each with
// the blanks before it.
std::vector<std::string> words_with_blanks(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t word = line.find_first_not_of(" \t", start);
        if (word == std::string::npos)
            break;
        std::size_t end = line.find_first_of(" \t", word);
        end = end == std::string::npos ? line.size() : end;
        words.push_back(line.substr(start, end - start));
        start = end;
    }
    return words;
}

} // namespace

random_case shrink_case(random_case c, const std::string& ssh, const std::string& kind, const std::string& host,
                        int budget)
{
    c.hosts.clear();
    if (!host.empty())
        c.hosts.push_back(host);
    for (bool changed = true; changed && budget > 0;) {
        changed = false;
        // Files no longer needed: a missing Include is still an Include.
        for (std::size_t f = c.files.size(); f-- > 1;) {
            random_case trial = c;
            trial.files.erase(trial.files.begin() + static_cast<long>(f));
            if (still_finds(trial, ssh, kind, host, budget)) {
                c = trial;
                changed = true;
            }
        }
        for (std::size_t f = 0; f < c.files.size(); ++f) {
            std::vector<std::string> pieces = pieces_of(c.files[f].bytes);
            for (std::size_t i = pieces.size(); i-- > 0;) {
                std::vector<std::string> fewer = pieces;
                fewer.erase(fewer.begin() + static_cast<long>(i));
                random_case trial = c;
                trial.files[f].bytes.clear();
                for (const std::string& piece : fewer)
                    trial.files[f].bytes += piece;
                if (still_finds(trial, ssh, kind, host, budget)) {
                    c = trial;
                    pieces = fewer;
                    changed = true;
                }
            }
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                std::size_t body = pieces[i].find_last_not_of("\r\n");
                std::string end = body == std::string::npos ? pieces[i] : pieces[i].substr(body + 1);
                std::vector<std::string> words = words_with_blanks(pieces[i].substr(0, pieces[i].size() - end.size()));
                for (std::size_t w = words.size(); w-- > 0 && words.size() > 1;) {
                    std::vector<std::string> fewer = words;
                    fewer.erase(fewer.begin() + static_cast<long>(w));
                    std::string line;
                    for (const std::string& word : fewer)
                        line += word;
                    random_case trial = c;
                    std::vector<std::string> trial_pieces = pieces;
                    trial_pieces[i] = line + end;
                    trial.files[f].bytes.clear();
                    for (const std::string& piece : trial_pieces)
                        trial.files[f].bytes += piece;
                    if (still_finds(trial, ssh, kind, host, budget)) {
                        c = trial;
                        pieces = trial_pieces;
                        words = fewer;
                        changed = true;
                    }
                }
            }
        }
    }
    return c;
}

void write_case(const random_case& c, const std::string& home)
{
    write_files(c, home, false);
}

std::string shown_case(const random_case& c)
{
    std::string out;
    for (const config_file& file : c.files) {
        out += "  == HOME/" + file.path + "\n";
        for (const std::string& piece : pieces_of(file.bytes)) {
            std::string shown = quoted(piece.back() == '\n' ? piece.substr(0, piece.size() - 1) : piece);
            out += "  " + shown.substr(1, shown.size() - 2) + (piece.back() == '\n' ? "\n" : "  (no line feed)\n");
        }
    }
    if (!c.hosts.empty())
        out += "  host " + c.hosts[0] + "\n";
    return out;
}
