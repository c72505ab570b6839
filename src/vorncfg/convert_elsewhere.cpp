// VORNCFG.COM's run_convert: its one segment holds the explainer, and the
// converter is VORNCONV.COM beside it.
#include "platform/platform.hpp"
#include "vorncfg/convert.hpp"

int run_convert(int, char**)
{
    platform_write(PLATFORM_STDERR, "vorncfg: on DOS the converter is VORNCONV.COM: VORNCONV CONFIG >VORN.CFG\n");
    return CONVERT_FAILED;
}
