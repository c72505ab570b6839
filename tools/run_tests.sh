#!/bin/bash
# run_tests.sh PRESET [CTEST_ARGS...]: runs the tests of a CMake test preset
# and prints one line per test suite and the total. Failed tests are shown
# with their output. A test that was skipped or not run counts as a
# failure: a missing tool must not pass for success. VERBOSE=1 shows
# ctest's whole output as it runs.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=$1
shift
cd "$top" || exit 1
mkdir -p build
log="build/tests-$preset.log"

if [ "${VERBOSE:-}" = 1 ]; then
    ctest --preset "$preset" "$@" 2>&1 | tee "$log"
else
    ctest --preset "$preset" "$@" >"$log" 2>&1
fi
status=$?

# One line per test: "RESULT NAME" with RESULT passed, skipped or failed.
results=$(sed -nE 's/.*Test +#[0-9]+: ([^ ]+) .*/\1 &/p' "$log" | awk '{
    if ($0 ~ / Passed +[0-9.]+ sec/) r = "passed";
    else if ($0 ~ /(Skipped|Not Run|Disabled)/) r = "skipped";
    else r = "failed";
    print r, $1 }')

if [ "${VERBOSE:-}" != 1 ]; then
    echo "$results" | awk 'NF { split($2, part, "."); suite = part[1]; n[suite]++; r[suite, $1]++ }
        END { for (s in n) {
                  line = sprintf("  %-24s %3d passed", s, r[s, "passed"]);
                  if (r[s, "failed"]) line = line sprintf(", %d FAILED", r[s, "failed"]);
                  if (r[s, "skipped"]) line = line sprintf(", %d SKIPPED", r[s, "skipped"]);
                  print line } }' | sort
fi
passed=$(echo "$results" | grep -c '^passed ')
skipped=$(echo "$results" | grep -c '^skipped ')
failed=$(echo "$results" | grep -c '^failed ')

if [ "$failed" -gt 0 ] && [ "${VERBOSE:-}" != 1 ]; then
    echo "--- output of the failed tests:"
    grep -vE 'Test +#[0-9]+: .* Passed +[0-9.]+ sec|^ +Start +[0-9]+: ' "$log"
fi
echo "$results" | sed -n 's/^failed /  FAILED   /p'
echo "tests: $passed passed, $failed failed, $skipped skipped ($(sed -n 's/^Total Test time (real) = *//p' "$log"); log: $log)"
if [ "$status" -ne 0 ] || [ "$failed" -gt 0 ] || [ "$passed" -eq 0 ]; then
    exit 1
fi
if [ "$skipped" -gt 0 ]; then
    first=$(echo "$results" | sed -n 's/^skipped //p' | head -n 1)
    echo "A skipped test is not a passed one; to see why $first was skipped: ctest --preset $preset -V -R '^$first\$'" >&2
    exit 1
fi
