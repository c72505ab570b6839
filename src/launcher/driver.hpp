// The front end's whole run, from the command line to the launch.
#ifndef VORN_DRIVER_HPP
#define VORN_DRIVER_HPP

// The directory of the program file followed by "\USERCONFIGFILE".
extern char* program_dir_config_path;

// The usage line, written when no host follows the options.
extern const char USAGE[];
// Where its text after the program's name (" [options] host...") begins:
// vorncfg's usage line ends with it too.
const int USAGE_OPERANDS = sizeof "Usage: ssh" - 1;

// Everything before the echo: the program-directory file's name, the
// options (each rejected one after its diagnostic), the host, the two
// configuration files and backend_argv. Returns how many options were
// rejected, or -1 when the run ends without the echo: when the heap
// cannot hold the name (nothing written), after the usage line, or after
// the refusal of a command line or command the backend cannot take.
int prepare_backend_command(int argc, char** argv);

// Runs the front end. Returns only when the run ends without the backend:
// 1 after the usage line, a refused or failed launch, or when the start-up
// allocation fails.
int run_front_end(int argc, char** argv);

#endif
