// The main of the in-process test binaries: GoogleTest's, with every test
// started on fresh process-wide state (fresh_state.hpp).
#include <gtest/gtest.h>

#include "support/fresh_state.hpp"

namespace {

// Resets the state as each test starts, before its fixture is made, so a
// test cannot see what an earlier one left behind in any order.
struct fresh_state_listener : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { reset_process_state(); }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new fresh_state_listener);
    return RUN_ALL_TESTS();
}
