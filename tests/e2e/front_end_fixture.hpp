// The fixture of the end-to-end tests of the built front end.
#ifndef VORN_FRONT_END_FIXTURE_HPP
#define VORN_FRONT_END_FIXTURE_HPP

#include <gtest/gtest.h>

#include "support/run_program.hpp"

// The built front end in a fresh working directory, with the stand-in
// backend on PATH recording what it receives.
struct FrontEnd : ::testing::Test {
    temp_dir dir;
    std::string program_path = "ssh"; // argv[0] as the front end sees it
    std::vector<std::string> env = {"PATH=" + std::string(VORN_BACKEND_DIR), "VORND386_RECORD=.record"};

    run_result ssh(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {program_path};
        argv.insert(argv.end(), args.begin(), args.end());
        return run_program(VORN_SSH, argv, env, dir.path);
    }
};

#endif
