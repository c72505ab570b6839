// Fresh state for tests of the DOS layer: a new simulated DOS.
#include "support/dos_sim.hpp"
#include "support/fresh_state.hpp"

void reset_process_state()
{
    sim_reset();
}
