#!/bin/bash
# shuffled_runs.sh BINARY [REPEATS]: runs a GoogleTest binary as one
# process through REPEATS shuffled orders of its tests (default 20), each
# order from the next seed. A test that leaves state behind for another
# fails only in the orders that put the other after it, so one order is
# not enough.
# The binary first runs once in its own order: a test that fails there
# fails on its own too (its own ctest test shows why), and is named here
# in one line. Each other failed test is shown once, with the first seed it
# failed under and at most 40 lines of its output (the whole output is in
# BINARY.shuffled.log).
# SEED=N starts from seed N (1 to 99999) to repeat a run; by default the
# seed comes from the clock and each run tries other orders.
set -u
binary=$1
repeats=${2:-20}
seed=${SEED:-$(( $(date +%s%N) / 1000 % 99999 + 1 ))}
log="$binary.shuffled.log"
plain="$binary.plain.log"
echo "$(basename "$binary"): $repeats shuffled orders from seed $seed (SEED=$seed $0 $binary $repeats repeats them)"
"$binary" >"$plain" 2>&1
plain_status=$?
"$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_repeat="$repeats" >"$log" 2>&1
status=$?

# The tests that failed in the binary's own order, one a line.
failed_plain=$(sed -nE 's/^\[  FAILED  \] ([^ ]+) \(.*/\1/p' "$plain" | sort -u)
if [ -n "$failed_plain" ]; then
    echo "failing in the binary's own order too (their own tests show why): $(echo "$failed_plain" | tr '\n' ' ')"
elif [ "$plain_status" -ne 0 ]; then
    echo "$(basename "$binary") fails in its own order (exit status $plain_status), the end of its output:"
    tail -n 20 "$plain"
fi

# Each other failed test's output, from its RUN line to its FAILED line,
# under the seed of the first order it failed in.
shown=$(echo "$failed_plain" | awk -v binary="$binary" -v logfile="$log" '
    NR == FNR { if ($0 != "") known[$0] = 1; next }
    /^Note: Randomizing tests.* orders with a seed of / { order = $NF == "." ? $(NF - 1) : $NF }
    /^\[ RUN      \] / { text = ""; lines = 0; running = 1 }
    running && lines < 40 { text = text $0 "\n" }
    running { lines++ }
    /^\[       OK \] |^\[  SKIPPED \] / { running = 0 }
    /^\[  FAILED  \] .*\(/ && running {
        running = 0
        name = $4
        if (name in known || name in shown) next
        shown[name] = 1
        print "order of seed " order " (" binary " --gtest_shuffle --gtest_random_seed=" order "):"
        printf "%s", text
        if (lines > 40) print "... " (lines - 40) " more lines in " logfile
    }' - "$log")
[ -n "$shown" ] && echo "$shown"
if [ "$status" -ne 0 ] && [ -z "$shown" ] && [ -z "$failed_plain" ]; then
    tail -n 20 "$log" # no test failed: the binary itself did
fi
if [ "$status" -ne 0 ]; then
    echo "$(basename "$binary"): FAILED (exit status $status; whole output: $log)"
fi
exit $status
