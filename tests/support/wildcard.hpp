// A direct wildcard matcher for the harnesses: '*' any run, '?' one byte,
// everything else itself, over the whole host. Dynamic programming, so no
// input makes it slow.
#ifndef VORN_WILDCARD_HPP
#define VORN_WILDCARD_HPP

#include <string>
#include <vector>

inline bool wildcard_matches(const std::string& pattern, const std::string& host)
{
    // can[j]: the pattern read so far matches the first j bytes of the host.
    std::vector<char> can(host.size() + 1, 0);
    can[0] = 1;
    for (char p : pattern) {
        std::vector<char> next(host.size() + 1, 0);
        for (std::size_t j = 0; j <= host.size(); ++j) {
            if (p == '*')
                next[j] = can[j] || (j > 0 && next[j - 1]);
            else if (j > 0)
                next[j] = can[j - 1] && (p == '?' || p == host[j - 1]);
        }
        can.swap(next);
    }
    return can[host.size()];
}

#endif
