#!/bin/bash
# shuffled_runs.sh BINARY [REPEATS]: runs a GoogleTest binary as one
# process through REPEATS shuffled orders of its tests (default 20), each
# order from the next seed, and prints each failed test with the seed of its
# order. A test that leaves state behind for another fails only in the
# orders that put the other after it, so one order is not enough.
# SEED=N starts from seed N (1 to 99999) to repeat a run; by default the
# seed comes from the clock and each run tries other orders.
set -u
binary=$1
repeats=${2:-20}
seed=${SEED:-$(( $(date +%s%N) / 1000 % 99999 + 1 ))}
log="$binary.shuffled.log"
echo "$(basename "$binary"): $repeats shuffled orders from seed $seed (SEED=$seed $0 $binary $repeats repeats them)"
"$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_repeat="$repeats" >"$log" 2>&1
status=$?
# A failed test's output, from its RUN line to its FAILED line, under the
# seed of the order it failed in.
awk -v binary="$binary" '
    /^Note: Randomizing tests.* orders with a seed of / { order = $NF == "." ? $(NF - 1) : $NF; shown = 0 }
    /^\[ RUN      \] / { text = ""; running = 1 }
    running { text = text $0 "\n" }
    /^\[       OK \] |^\[  SKIPPED \] / { running = 0 }
    /^\[  FAILED  \] .*\(/ && running {
        if (!shown) print "order of seed " order " (" binary " --gtest_shuffle --gtest_random_seed=" order "):"
        shown = 1
        printf "%s", text
        running = 0
    }' "$log"
if [ "$status" -ne 0 ]; then
    echo "$(basename "$binary"): FAILED (exit status $status; whole output: $log)"
fi
exit $status
