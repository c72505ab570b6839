// One random case through OpenSSH's ssh -G, vorncfg --convert and the
// front end, and vorncfg's lint.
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
//   a proxy, and wherever it does ("OpenSSH may connect through" too, said
//   under a Match that only the connection decides, such as user or exec)
//   unless a warning on a Host or Include line OpenSSH applies says that
//   section is read otherwise; no
//   "unknown keyword" (nor the converter's "unknown to OpenSSH") for a
//   file OpenSSH accepts without IgnoreUnknown.
// - a conversion without a warning: `vorncfg --all` on its output warns
//   of nothing.
#include "convert/random/differential.hpp"
#include "convert/random/readings.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "convert/corpus_support.hpp"
#include "support/run_program.hpp"

namespace {

std::string first_line(const std::string& text)
{
    std::vector<std::string> lines = lines_of(text);
    return lines.empty() ? "" : lines[0];
}

bool begins(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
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
        std::string first_error = first_line(theirs.err);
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
                                       : "refuses: " + quoted(first_line(front.err)));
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
            r.f.lines_claimed += claim;
        } else {
            ++r.f.lines_silent;
            add_finding(r, "lint: OpenSSH decides a Host line otherwise, no warning on it", host, detail);
        }
    }
    bool claims_proxy = false, hedges_proxy = false, section_told = false;
    for (const auto& w : lint.warnings) {
        claims_proxy |= begins(w.second, "OpenSSH would connect through");
        hedges_proxy |= begins(w.second, "OpenSSH may connect through");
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
    if (!claims_proxy && !hedges_proxy && !theirs.proxy.empty() && !section_told) {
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
    total.lines_claimed += other.lines_claimed;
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

