// The case on disk and what the programs make of it: the converter's
// warnings, ssh -G's reading (with the lines it applies, from probes)
// and the lint's report.
#ifndef VORN_RANDOM_READINGS_HPP
#define VORN_RANDOM_READINGS_HPP

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "convert/random/generator.hpp"

// A line of a file of the case: the file's index, the line from 1.
struct place {
    std::size_t file;
    long line;
    bool operator<(const place& other) const
    {
        return file != other.file ? file < other.file : line < other.line;
    }
    bool operator==(const place& other) const { return file == other.file && line == other.line; }
};

// A warning of the converter and where it stands.
struct warning_at {
    place at;
    std::string text;
};

// The lines of `bytes`, each with its line feed (the last may lack one).
std::vector<std::string> pieces_of(const std::string& bytes);

// Writes the files of the case under `home` (made if missing), @HOME@
// replaced by it; with `with_probes`, a probe after each line.
void write_files(const random_case& c, const std::string& home, bool with_probes);

// The lines of each file of the case, without their line feeds.
std::vector<std::vector<std::string>> lines_of_case(const random_case& c);

// The keyword of a line about as OpenSSH finds it (quotes dropped), A-Z
// folded.
std::string keyword_of(std::string line);

// The text of the line at `at`, or "" where there is none.
std::string line_at(const std::vector<std::vector<std::string>>& lines, const place& at);

// Whether a pattern of the Host or Match line names `host`: its words
// (up to one beginning with '#'), split at '=' and ',' too, without
// quotes, backslashes and a leading '!', compared with the case folded.
bool names_host(const std::string& line, const std::string& host);

// The converter's "FILE:LINE: warning: TEXT" lines (its standard error)
// for the case written under `home`.
std::vector<warning_at> converter_warnings(const std::string& err, const random_case& c, const std::string& home);

// What ssh -G makes of the probed files for `host`.
struct openssh_view {
    int status = -1;
    std::string user, port, host, proxy, err;
    std::set<place> active;   // the lines read while a section that applies was open
    std::vector<place> named; // the lines its error messages name
};

// ssh -G -F HOME/.ssh/config HOST on the probed files of the case.
openssh_view openssh_of(const std::string& ssh, const random_case& c, const std::string& home,
                        const std::string& host);

// The lint's report: its warnings and the verdict of each Host line.
struct lint_view {
    std::multimap<long, std::string> warnings;
    std::map<long, bool> verdicts;
};

// The report of `vorncfg -v HOST` (its standard output).
lint_view lint_of(const std::string& out);

// `text` in single quotes, bytes outside printable ASCII as \xNN.
std::string quoted(const std::string& text);

#endif
