// The front end's whole run, from the command line to the launch.
#ifndef VORN_DRIVER_HPP
#define VORN_DRIVER_HPP

// The directory of the program file followed by "\USERCONFIGFILE".
extern char* program_dir_config_path;

// Runs the front end. Returns only when the run ends without the backend:
// 1 after the usage line, a refused or failed launch, or when the start-up
// allocation fails.
int run_front_end(int argc, char** argv);

#endif
