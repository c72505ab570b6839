// Random OpenSSH client configurations, each with the hosts worth asking
// about: the same seed and index give the same bytes on every machine.
#ifndef VORN_RANDOM_GENERATOR_HPP
#define VORN_RANDOM_GENERATOR_HPP

#include <cstdint>
#include <string>
#include <vector>

// Where a path in a file names the home directory: replaced by the real
// one when the file is written.
const std::string HOME_MARK = "@HOME@";

// One file of a case: its path under HOME and its bytes.
struct config_file {
    std::string path;
    std::string bytes;
};

// A configuration (files[0] is HOME/.ssh/config, the others are files it
// includes) and the hosts to compare: aliases, instances of wildcards,
// case variants and a name nothing matches.
struct random_case {
    std::vector<config_file> files;
    std::vector<std::string> hosts;
};

// The case number `index` of `seed`.
random_case generate_case(std::uint64_t seed, long index);

#endif
