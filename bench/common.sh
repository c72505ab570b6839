# Shared by the benchmark scripts: builds, a backend that exits at once,
# and timing of one command in milliseconds.
top=$(cd "$(dirname "$0")/.." && pwd)

# build_preset PRESET [CMAKE_ARGS...]: configures build/PRESET (with
# CMAKE_ARGS) and builds it.
build_preset() {
    preset=$1
    shift
    "$top/tools/configure.sh" "$top/build/$preset" "$preset" "$@" >/dev/null &&
        cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}" >/dev/null
}

# A folder whose vornd386 exits at once, so a run times the front end alone.
quick_backend_dir() {
    mkdir -p "$1" && ln -sf "$(command -v true)" "$1/vornd386"
}

# time_ms LIMIT_SECONDS COMMAND...: prints the wall time of one run in ms
# (three decimals), or "timeout" when it ran longer than the limit.
time_ms() {
    limit=$1
    shift
    start=$(date +%s%N)
    status=0
    timeout "$limit" "$@" >/dev/null 2>&1 || status=$?
    end=$(date +%s%N)
    [ "$status" -eq 124 ] && { echo timeout; return; }
    echo "$(( (end - start) / 1000000 )).$(( (end - start) / 1000 % 1000 ))" | awk -F. '{ printf "%d.%03d\n", $1, $2 }'
}

# median_ms RUNS LIMIT COMMAND...: the median of RUNS runs ("timeout" when the first one times out).
median_ms() {
    runs=$1
    limit=$2
    shift 2
    first=$(time_ms "$limit" "$@")
    [ "$first" = timeout ] && { echo "timeout (>${limit} s)"; return; }
    { echo "$first"; i=1; while [ $i -lt "$runs" ]; do time_ms "$limit" "$@"; i=$((i + 1)); done; } |
        sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}
