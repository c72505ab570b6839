// The front end whose searches backtrack plainly, without a failure table:
// the baseline of bench/worst_case.sh.
#include "launcher/driver.hpp"
#include "regex/engine.hpp"

int main(int argc, char** argv)
{
    plain_search = 1;
    return run_front_end(argc, argv);
}
