#!/bin/bash
# run_tests.sh PRESET [CTEST_ARGS...]: runs the tests of a CMake test preset
# and prints one line per test suite and the total. Each test's result is
# the one ctest records (its JUnit report), never read from the test's
# name. Each failed test is listed with its output, at most
# FAILED_LINES lines of it (40 by default; the whole of it is in the log).
# A test that was skipped or not run counts as a failure: a missing tool
# must not pass for success. VERBOSE=1 shows ctest's whole output as it
# runs.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=$1
shift
cd "$top" || exit 1
mkdir -p build
log="build/tests-$preset.log"
report="$top/build/tests-$preset.xml"
rm -f "$report"

if [ "${VERBOSE:-}" = 1 ]; then
    ctest --preset "$preset" --output-junit "$report" "$@" 2>&1 | tee "$log"
else
    ctest --preset "$preset" --output-junit "$report" "$@" >"$log" 2>&1
fi
status=$?
if [ ! -s "$report" ]; then
    tail -n 20 "$log"
    echo "ctest wrote no report of its tests (the whole output: $log)" >&2
    exit 1
fi

# One line per test: "RESULT NAME" with RESULT passed, skipped or failed,
# from the status ctest wrote for it: run, fail, notrun or disabled.
results=$(sed -nE 's/^[[:space:]]*<testcase name="([^"]*)".* status="([a-z]*)".*/\2 \1/p' "$report" 2>/dev/null |
    awk '{ sub(/^run /, "passed ") || sub(/^fail /, "failed ") || sub(/^[a-z]* /, "skipped "); print }' |
    sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&amp;/\&/g')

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

# The output of each failed test, from ctest's log: the lines after its
# result line up to the next test's. Of a GoogleTest test, the lines from
# its RUN line to its FAILED line (the rest is the same for every test).
if [ "$failed" -gt 0 ] && [ "${VERBOSE:-}" != 1 ]; then
    echo "--- output of the failed tests (the whole of it: $log):"
    echo "$results" | sed -n 's/^failed //p' | awk -v logfile="$log" -v cap="${FAILED_LINES:-40}" '
        NR == FNR { wanted[$0] = 1; next }
        function flush(   n, i, from, to) {
            if (name == "") return
            from = 1; to = count
            for (i = 1; i <= count; i++) if (line[i] ~ /^\[ RUN      \] /) { from = i; break }
            if (from > 1 || line[1] ~ /^\[ RUN      \] /)
                for (i = from; i <= count; i++) if (line[i] ~ /^\[  FAILED  \] .*\(/) { to = i; break }
            print "[" name "]"
            n = 0
            for (i = from; i <= to && n < cap; i++) { print line[i]; n++ }
            if (to - from + 1 > cap) print "... " (to - from + 1 - cap) " more lines in " logfile
            name = ""
        }
        /^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: / {
            flush()
            count = 0
            candidate = $0
            sub(/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: /, "", candidate)
            sub(/ .*/, "", candidate)
            if (candidate in wanted) name = candidate
            next
        }
        /^ +Start +[0-9]+: |^[0-9]+% tests passed/ { flush(); next }
        name != "" { line[++count] = $0 }
        END { flush() }' - "$log"
fi
echo "$results" | sed -n 's/^failed /  FAILED   /p'
echo "$results" | sed -n 's/^skipped /  SKIPPED  /p'
echo "tests: $passed passed, $failed failed, $skipped skipped ($(sed -n 's/^Total Test time (real) = *//p' "$log"); log: $log)"
if [ "$status" -ne 0 ] || [ "$failed" -gt 0 ] || [ "$passed" -eq 0 ]; then
    [ "$failed" -gt 0 ] && echo "One test again, its whole output: ctest --preset $preset --output-on-failure -R '^NAME\$'" >&2
    exit 1
fi
if [ "$skipped" -gt 0 ]; then
    first=$(echo "$results" | sed -n 's/^skipped //p' | head -n 1)
    echo "A skipped test is not a passed one; to see why $first was skipped: ctest --preset $preset -V -R '^$first\$'" >&2
    exit 1
fi
