// Argument vectors for the entry points under test.
#ifndef VORN_ARGV_HPP
#define VORN_ARGV_HPP

#include <string>
#include <vector>

// The bytes of each text of `texts` in order, then a null pointer: an argv
// whose entries the callee may even write into. Valid while `texts` lives
// and is not changed.
inline std::vector<char*> argv_of(std::vector<std::string>& texts)
{
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    return argv;
}

#endif
