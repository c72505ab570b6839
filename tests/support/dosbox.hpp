// Runs a batch file on a DOS test bed, headless, with a host folder as
// drive C:. The bed is DOSBox unless VORN_DOS_BED says "freedos": then it
// is the FreeDOS kernel of the floppy FREEDOS_IMAGE, booted in an emulator
// (tools/freedos_run.sh). DOS_PRELOAD names a program that runs first on
// either bed.
#ifndef VORN_DOSBOX_HPP
#define VORN_DOSBOX_HPP

#include <string>
#include <vector>

// Where the DOS build puts SSH.COM and the DOS test tools.
const std::string DOS_BUILD = VORN_DOS_BUILD_DIR;

// True when the tests run on FreeDOS rather than DOSBox.
bool on_freedos();

// Copies each program of `names` from the DOS build into the host folder
// `folder` under its own name. Throws std::runtime_error when one is not
// built, so the test that needs it fails in its set-up.
void copy_dos_programs(const std::string& folder, const std::vector<std::string>& names);

// Why DOS tests of `program` (a file of the DOS build) cannot run: the
// bed missing or the program not built. Empty when they can.
std::string dos_tests_cannot_run(const std::string& program);

// Writes RUN.BAT (`batch`; the bed's runner turns LF into CR LF) into
// `folder`, runs it on the bed with `folder` as C: and waits for the bed to
// end; `folder` then holds C:'s files. Returns false when the bed did not
// finish in time; what it said is then in dos_run_log(folder).
bool run_in_dos(const std::string& folder, const std::string& batch);

std::string dos_run_log(const std::string& folder);

#endif
