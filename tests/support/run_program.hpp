// Runs a program as a user would: in a working directory of its own, with
// a chosen environment, standard output and standard error captured.
#ifndef VORN_RUN_PROGRAM_HPP
#define VORN_RUN_PROGRAM_HPP

#include <string>
#include <vector>

struct run_result {
    std::string out;
    std::string err;
    int status = -1;            // exit status, or -1 when it did not exit normally
    bool launched = false;      // the stand-in backend wrote its record
    std::vector<std::string> received; // the backend's argv, argv[0] first
};

// A fresh temporary directory, removed with everything in it on destruction.
struct temp_dir {
    std::string path;
    temp_dir();
    ~temp_dir();
    void write(const std::string& name, const std::string& bytes) const;
};

// Runs `program` with `argv` (argv[0] included) and `env` (plus an
// ASAN_OPTIONS that turns leak checks off), in `cwd`, killed by SIGALRM
// (status -1) when it runs longer than 30 seconds.
// Standard input is /dev/null; standard output and standard error go to
// files of the temporary folder, removed once read. The stand-in backend's record is read from
// cwd/.record when VORND386_RECORD names it.
run_result run_program(const std::string& program, const std::vector<std::string>& argv,
                       const std::vector<std::string>& env, const std::string& cwd);

std::string read_file(const std::string& path);


#endif
