// A simulated DOS for the host build of the DOS layer: a PSP with its
// command tail, an environment block behind its MCB, files, directories
// and devices, the handle calls the layer makes, and the launch stub's
// hand-over. It models only what DOS does that the layer relies on; any
// other call, and any byte read outside the blocks it models, stops the
// process with a message.
#ifndef VORN_DOS_SIM_HPP
#define VORN_DOS_SIM_HPP

#include <cstdint>
#include <map>
#include <string>

struct sim_file {
    std::string bytes;
    bool directory = false;
    bool device = false; // a character device such as CON or NUL
    long read_error_at = -1; // a read that reaches this offset fails
    long read_at_most = -1;  // each read gives no more bytes than this (-1: as many as asked)
};

struct sim_launch {
    std::string path, tail; // launch_path and the tail in our PSP
    unsigned paragraphs = 0;
};

// Thrown by the simulated launch stub: the layer never returns from it.
struct sim_launched {
    sim_launch launch;
};

const std::uint16_t SIM_PSP = 0x1000;
const std::uint16_t SIM_ENVIRONMENT = 0x2000;
const std::uint16_t SIM_LAUNCH_PATH_OFFSET = 0x200; // where launch_path lies in SSH.COM, near enough

// The whole simulated machine. sim_reset() gives a fresh one: an empty
// tail, no environment, no files, DOS 5, drive C: current at its root.
struct sim_state {
    unsigned char psp[256];
    std::string environment;          // the block's bytes, its size a multiple of 16
    bool has_environment = false;
    int dos_version = 5;
    // The drives DOS knows, each with its current directory ("" at the
    // root, "WORK\SUB" below it), and the current drive.
    std::map<char, std::string> current_directories = {{'C', ""}};
    char current_drive = 'C';
    // By upper-case name as added: relative names (and "\X") are taken
    // from the current drive and directory at each lookup, as DOS does.
    std::map<std::string, sim_file> files;
    std::string out, err;                 // handles 1 and 2
    long out_room = -1;                   // bytes handle 1 still takes (a full disk), -1: no end
    int open_handles = 0;
    int handles_left = -1;                // opens DOS still allows (FILES= spent), -1: as many as handles
    int reads = 0; // calls of 3Fh
    // Conventional memory: our block (PSP:02h says where it ends, 4Ah
    // resizes it) and the blocks 48h gives out of what is free beyond it.
    unsigned program_paragraphs = 0x9000;
    unsigned free_paragraphs = 0x1000;    // what 48h may still give
    std::map<std::uint16_t, std::string> blocks; // segment -> bytes
};

extern sim_state sim;

void sim_reset();

// Sets the command tail: the length byte as given, then the bytes.
void sim_set_tail(int length_byte, const std::string& bytes);

// Sets the environment block to `bytes`, padded with `fill` bytes to whole
// paragraphs (or to `paragraphs` when that is more).
void sim_set_environment(const std::string& bytes, unsigned paragraphs = 0, char fill = '\0');

// An environment block as DOS builds it from NAME=value strings.
std::string sim_environment_block(const std::string& strings_joined_by_newlines,
                                  const std::string& program = "C:\\SSH.COM");

// The full name DOS makes of `name`: drive, root, the current directory
// where the name leaves it out, "." and ".." resolved, upper case; a
// network name (\\SERVER\...) as it is. Empty for a drive DOS does not
// know or a ".." above the root.
std::string sim_full_name(const std::string& name);

// The file or directory of that name, or null.
sim_file* sim_find(const std::string& name);

// Adds a regular file, creating its directory as known.
void sim_add_file(const std::string& name, const std::string& bytes = "x");
void sim_add_directory(const std::string& name);

#endif
