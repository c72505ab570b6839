// What OpenSSH's ssh -G and the front end make of a host, and the hosts
// of an OpenSSH file worth typing: the pieces of the corpus test.
#ifndef VORN_CORPUS_SUPPORT_HPP
#define VORN_CORPUS_SUPPORT_HPP

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/run_program.hpp"

const std::string BOM = "\xEF\xBB\xBF";

// The settings compared: the host name in lower case, as OpenSSH prints it.
struct connection {
    std::string user, port, host, term;
    bool operator==(const connection& other) const
    {
        return user == other.user && port == other.port && host == other.host && term == other.term;
    }
};

std::ostream& operator<<(std::ostream& out, const connection& c);

std::string lower(std::string text);

// The lines of `text`, without their CR.
std::vector<std::string> lines_of(const std::string& text);

std::string without_bom(const std::string& text);

// OpenSSH's client along PATH (the one `ssh -V` calls OpenSSH), or "".
std::string find_openssh();

// Each alias as written and in capitals, two instances of each wildcard,
// each negated host, and a host only catch-all sections match, from the
// Host and Match lines of `files`.
std::set<std::string> hosts_worth_typing(const std::vector<std::string>& files);

// Whether a warning on `line` (1-based) of the file of `lines` concerns
// `host`: the lines before the first section concern every host, a
// section's lines the hosts any of its patterns (negated ones included)
// match.
bool concerns(const std::vector<std::string>& lines, long line, const std::string& host);

// `ssh -G -F FILE HOST` with HOME as given: how it ran, and what it printed
// as (keyword, value) pairs in its order.
struct openssh_output {
    run_result run;
    std::vector<std::pair<std::string, std::string>> settings;
};
openssh_output openssh_settings(const std::string& ssh, const std::string& home, const std::string& file,
                                const std::string& host);

// `ssh -G -F FILE HOST` with HOME as given; *status is its exit status.
connection openssh_reading(const std::string& ssh, const std::string& home, const std::string& file,
                           const std::string& host, int* status);

// The front end run in `dir` (the converted file as vorn.cfg): what the
// backend got, with OpenSSH's defaults for what it did not get.
connection vorn_reading(const std::string& dir, const std::string& host);

// What the backend's argv (argv[0] first) asks for: the user, -p and -t,
// the host in lower case, OpenSSH's defaults (the login name, port 22)
// for what it does not give.
connection backend_connection(const std::vector<std::string>& received);

#endif
