// Runs a batch file in DOSBox, headless, with a host folder as drive C:.
#ifndef VORN_DOSBOX_HPP
#define VORN_DOSBOX_HPP

#include <string>
#include <vector>

// Where the DOS build puts SSH.COM and the DOS test tools.
const std::string DOS_BUILD = VORN_DOS_BUILD_DIR;

// The dosbox program, or empty when it is not installed.
std::string find_dosbox();

// Copies each program of `names` from the DOS build into the host folder
// `folder` under its own name. Throws std::runtime_error when one is not
// built, so the test that needs it fails in its set-up.
void copy_dos_programs(const std::string& folder, const std::vector<std::string>& names);

// Why DOSBox tests of `program` (a file of the DOS build) cannot run:
// DOSBox missing or the program not built. Empty when they can.
std::string dos_tests_cannot_run(const std::string& program);

// Writes RUN.BAT (`batch`; tools/dosbox_run.sh turns LF into CR LF) into
// `folder`, runs it in DOSBox with `folder` mounted as C: and waits for
// DOSBox to exit. Returns false when DOSBox did not finish in time.
bool run_in_dosbox(const std::string& folder, const std::string& batch);

#endif
