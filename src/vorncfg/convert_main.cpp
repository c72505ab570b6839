// VORNCONV.COM: the converter as a DOS program of its own, since
// VORNCFG.COM's one segment has no room left for it beside the explainer.
// VORNCONV CONFIG and VORNCONV --convert CONFIG alike.
#include "vorncfg/convert.hpp"

int main(int argc, char** argv)
{
    return run_convert(argc, argv);
}
