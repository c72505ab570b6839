// One random case through OpenSSH's ssh -G, vorncfg --convert and the
// front end, and vorncfg's lint: what agrees, what a warning explains,
// and what differs without one.
#ifndef VORN_RANDOM_DIFFERENTIAL_HPP
#define VORN_RANDOM_DIFFERENTIAL_HPP

#include <string>
#include <vector>

#include "convert/random/generator.hpp"

// One thing that differs without a warning that explains it, or a claim
// about OpenSSH that ssh -G contradicts. `kind` names the check (the
// same fault gives the same kind), `host` the host ("" for the file).
struct finding {
    std::string kind;
    std::string host;
    std::string detail;
    long file; // the case's index, -1 until the runner sets it
};

struct figures {
    long files = 0;
    // The converter: (file, host) pairs whose user, port and host name
    // agree, differ with an explaining warning, or differ silently.
    long pairs = 0, equal = 0, warned = 0, silent = 0;
    long rejected = 0; // of the pairs: ssh -G rejects the file for that host
    // The lint: Host lines whose verdict for the host OpenSSH and we
    // share, or not, with a warning on the line or without; and claims
    // about OpenSSH that ssh -G contradicts or that are missing (both
    // jobs' "unknown" among them).
    long host_lines = 0, lines_agree = 0, lines_warned = 0, lines_silent = 0;
    long lines_claimed = 0; // of lines_warned: the warning says OpenSSH decides otherwise
    long false_claims = 0;
    // Conversions without a warning whose output the lint warns of.
    long clean_files = 0, clean_files_warned = 0;
    std::vector<finding> findings;
};

// Adds `other`'s counts and findings to `total`.
void add_figures(figures& total, const figures& other);

// Runs the case for each of its hosts, with `ssh` as OpenSSH's client.
figures run_case(const random_case& c, const std::string& ssh);

// The case cut down, line by line and word by word, while a finding of
// `kind` for `host` stays; at most `budget` runs.
random_case shrink_case(random_case c, const std::string& ssh, const std::string& kind, const std::string& host,
                        int budget);

// Writes the files of the case under `home` (made if missing) as they are.
void write_case(const random_case& c, const std::string& home);

// The files of the case as a reader can see them (bytes outside printable
// ASCII as \xNN, each line on its own line).
std::string shown_case(const random_case& c);

#endif
