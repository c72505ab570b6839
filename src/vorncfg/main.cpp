// The entry point of vorncfg, the same on every platform.
#include "vorncfg/explainer.hpp"

int main(int argc, char** argv)
{
    return run_explainer(argc, argv);
}
