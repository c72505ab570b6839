// Lines outside an applying section, for a program whose reader observes
// every line (VORNCFG.COM, which explains what each line does): none is
// passed over, each is read.
#include "config/reader.hpp"

void pass_over_lines(config_stream*, const judged_host*) {}
