// What the converter's parts share: the section being converted and what
// earlier sections decided for every host.
#ifndef VORN_CONVERT_STATE_HPP
#define VORN_CONVERT_STATE_HPP

#include <cstdint>

#include "vorncfg/openssh/line.hpp"

enum context_kind {
    ALL_HOSTS, // before the first Host line, or a section that applies to every host
    PATTERNS,  // a section for the patterns below
    DEAD       // lines that apply to no host, or that cannot be expressed: kept as comments
};

// The settings a section keeps, written again under each further pattern.
enum kept_setting { KEPT_USER, KEPT_PORT, KEPT_TERM, KEPT_HOSTNAME, KEPT_COUNT };

// Our keywords of the kept settings written again (all but HostName).
extern const char KEPT_KEYWORDS[KEPT_HOSTNAME][5];

struct convert_context {
    context_kind kind;
    std::uint8_t header_due;                        // ALL_HOSTS: "Host *" not yet written
    int patterns;                           // how many patterns the section is for
    char* pattern;                          // a heap copy of them, one after another
    char* kept[KEPT_COUNT];                 // heap copies of User, Port, Term; null while unset
                                            // (the HostName slot only marks the one seen)
};

// The converter's state: the line, what was warned of, the section being
// converted and what earlier sections decided.
struct conversion_state {
    const char* file;            // the line being converted, named in warnings
    long line;
    long warnings;               // counted since the run began
    convert_context section;
    std::uint8_t set_for_every_host[KEPT_COUNT]; // per kept setting: 1 once a section for every host set it;
                                        // no later line can change it for OpenSSH
    std::uint8_t included_under_patterns; // inside a file included under a section for some hosts: its Host
                                 // and Match lines would apply to the hosts both match, which
                                 // cannot be written
    std::uint8_t hostname_met;          // a HostName has been met: OpenSSH's Match host tests it then
};
extern conversion_state conversion;

// Starts a run: no section, nothing decided.
void reset_context();

// The line `line`, split as `words`, is a Host / Match line.
void convert_host_line(const openssh_line& words, const char* line);
void convert_match_line(const openssh_line& words, const char* line);

// Writes the copies of the section for its further patterns and leaves it.
void close_section();

// Leaves the section for one that applies to every host, "Host *" due.
void start_section_for_every_host();

// Writes "Host *" when a section for every host is due before a setting.
void write_due_header();

// The keywords that do something here.
enum keyword_kind { HOST, MATCH, INCLUDE, USER, PORT, HOST_NAME, SET_ENV, PROXY_JUMP, PROXY_COMMAND, OTHER };

// The kind of the keyword at `index` of OpenSSH's table (OTHER for -1).
keyword_kind kind_of(int index);

// A setting line of a section that applies to some host.
void convert_setting(int index, const openssh_line& words, const char* line);

// 1 after a warning when the front end would refuse the value of the
// keyword as one that reads as an option.
bool refused_as_option(const char* keyword, const char* value);

// HostName lines: taken down per pattern, written last in reverse order.
void convert_hostname(const char* value, const char* line);
void write_hostnames();
void reset_hostnames();

// Lines of OpenSSH settings this format does not use, counted as they are
// read and summed up at the top, in a buffer of
// UNUSED_SIZE bytes (aligned for pointers) given first.
const int UNUSED_KINDS_MAX = 48;
const int UNUSED_SIZE = UNUSED_KINDS_MAX * static_cast<int>(sizeof(const char*) + sizeof(unsigned));
void use_unused_buffer(char* buffer);
void write_unused_summary();

#endif
