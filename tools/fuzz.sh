#!/bin/sh
# fuzz.sh SECONDS [HARNESS...]: builds the libFuzzer harnesses and runs each
# for SECONDS, on a working corpus (build/fuzz/corpus/NAME) grown from the
# seeds in tests/fuzz/corpus/NAME. Findings go to build/fuzz/artifacts/;
# any finding makes the script fail. The harness convert_random is the
# random differential against OpenSSH's ssh -G (the host build's
# convert_random_tests), run for SECONDS with a seed from the clock, or
# with VORN_RANDOM_SEED=N on VORN_RANDOM_FILES files (2000): a finding
# prints the seed and the shrunk file. JOBS sets the build's
# parallel jobs and the differential's processes (the number of
# processors unless given).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
harnesses=${*:-command_line config regex host_pattern dos_launch convert_random}
cd "$top"

# The differential: its figures line, or the seed, the figures and each
# kind of finding with its first file shrunk.
run_differential() {
    log=build/fuzz/convert_random.log
    if [ ! -f build/host/CMakeCache.txt ]; then
        tools/configure.sh build/host host -DVORN_WERROR="${VORN_WERROR:-OFF}" >/dev/null
    fi
    if ! cmake --build --preset host -j "${JOBS:-$(nproc)}" --target convert_random_tests >build/fuzz/host_build.log 2>&1; then
        cat build/fuzz/host_build.log
        echo "fuzz.sh: the random differential did not build"
        return 1
    fi
    # A seed from the clock runs for SECONDS; a given VORN_RANDOM_SEED runs
    # VORN_RANDOM_FILES files (2000 unless given), the same ones wherever.
    seed=${VORN_RANDOM_SEED:-clock}
    if [ "$seed" = clock ]; then
        bound="VORN_RANDOM_SECONDS=$seconds"
    else
        bound="VORN_RANDOM_FILES=${VORN_RANDOM_FILES:-2000}"
    fi
    if env VORN_RANDOM_SEED="$seed" "$bound" VORN_RANDOM_JOBS="${JOBS:-$(nproc)}" \
        build/host/tests/convert_random_tests >"$log" 2>&1; then
        echo "convert_random: $(grep -m1 '^random differential' "$log" | sed 's/^random differential, //'), nothing found"
    else
        echo "convert_random: FOUND a problem (the whole report in $log)"
        awk '/^random differential, seed/ { if (seen++) p = 1 } p' "$log" | sed '/^\[  FAILED  \]/,$d' | head -150
        return 1
    fi
}

mkdir -p build/fuzz
if [ "$harnesses" = convert_random ]; then
    run_differential
    exit
fi
tools/configure.sh build/fuzz fuzz -DVORN_WERROR="${VORN_WERROR:-OFF}" >/dev/null
build_log=build/fuzz/build.log
if ! cmake --build --preset fuzz -j "${JOBS:-$(nproc)}" >"$build_log" 2>&1; then
    cat "$build_log"
    echo "fuzz.sh: the harnesses did not build"
    exit 1
fi
mkdir -p build/fuzz/artifacts
failed=0
for h in $harnesses; do
    if [ "$h" = convert_random ]; then
        run_differential || failed=1
        continue
    fi
    mkdir -p "build/fuzz/corpus/$h"
    log="build/fuzz/$h.log"
    if build/fuzz/tests/fuzz/fuzz_$h -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="build/fuzz/artifacts/$h-" "build/fuzz/corpus/$h" "tests/fuzz/corpus/$h" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$h: $runs executions in $seconds s, nothing found"
    else
        echo "fuzz_$h: FOUND a problem (see $log and build/fuzz/artifacts/)"
        grep -E 'ERROR|SUMMARY' "$log" | head -5
        failed=1
    fi
done
exit $failed
