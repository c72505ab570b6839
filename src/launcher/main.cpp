// The entry point, the same on every platform (on DOS the start-up code
// builds argc and argv and exits with the result).
#include "launcher/driver.hpp"

int main(int argc, char** argv)
{
    return run_front_end(argc, argv);
}
