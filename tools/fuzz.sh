#!/bin/sh
# fuzz.sh SECONDS [HARNESS...]: builds the libFuzzer harnesses and runs each
# for SECONDS, on a working corpus (build/fuzz/corpus/NAME) grown from the
# seeds in tests/fuzz/corpus/NAME. Findings go to build/fuzz/artifacts/;
# any finding makes the script fail. JOBS sets the build's parallel jobs
# (the number of processors unless given).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
harnesses=${*:-command_line config regex host_pattern dos_launch}
cd "$top"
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
