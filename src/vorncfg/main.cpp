// The entry point of vorncfg, the same on every platform.
#include "common/bytes.hpp"
#include "vorncfg/convert/convert.hpp"
#include "vorncfg/explain/explainer.hpp"

int main(int argc, char** argv)
{
    if (argc > 1 && text_equal(argv[1], "--convert"))
        return run_convert(argc, argv);
    return run_explainer(argc, argv);
}
