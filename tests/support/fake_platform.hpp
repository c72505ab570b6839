// A platform for unit tests: standard streams, files, heap and the launch
// are recorded in memory, so a test sees exactly what a user would.
#ifndef VORN_FAKE_PLATFORM_HPP
#define VORN_FAKE_PLATFORM_HPP

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace fake {

extern std::string out;                      // what went to standard output
extern std::string err;                      // what went to standard error
extern std::map<std::string, std::string> files; // name -> bytes
extern int open_files;                       // opened and not yet closed
extern std::map<std::string, std::size_t> read_error_at; // name -> the byte whose read fails
extern std::size_t block_size;               // the most bytes one block read returns
extern int reads_after_end;                  // block reads of a file after one returned no block
extern long allocations_left;                // -1: unlimited; else how many succeed
extern long refused_allocation;              // this request (1 = the first) fails; 0: none
extern long allocations;                     // requests made since reset()
extern long live_blocks;                     // allocated and not released
extern std::string launched_name;
extern std::vector<std::string> launched_argv;
extern int launch_error;                     // what a launch returns
extern int flushes;
extern std::map<std::string, int> unopenable; // name -> the platform_open_failure that opening it gives
extern std::size_t output_room;              // bytes platform_write_all puts on standard output before
                                             // it fails (a full disk); npos: no end

// Empties every record, removes all files and releases every block.
void reset();

// True when `pointer` lies inside a block that is allocated now.
bool in_live_block(const void* pointer);

} // namespace fake

#endif
