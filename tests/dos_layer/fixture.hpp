// Each test of the DOS layer starts on a fresh simulated DOS.
#ifndef VORN_DOS_LAYER_FIXTURE_HPP
#define VORN_DOS_LAYER_FIXTURE_HPP

#include <gtest/gtest.h>

#include "support/dos_sim.hpp"

struct DosLayer : ::testing::Test {
    void SetUp() override { sim_reset(); }
};

#endif
