#!/bin/bash
# Worst-case Host patterns: "Host *a*a...*b" with k stars against a host of
# n 'a's (no match), the front end with the failure table and with plain
# backtracking, median wall time of 5 runs each; and callgrind's instruction
# count for k = 125, n = 255.
set -eu
. "$(dirname "$0")/common.sh"
build_preset host
build_preset plain
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quick_backend_dir "$work/bin"
limit=${LIMIT:-2}

pattern() { # k stars: "*a" k-1 times, then "*b"
    p=""
    for ((i = 1; i < $1; i++)); do p+="*a"; done
    echo "${p}*b"
}

mkdir -p "$work/c"
printf 'Port 1\n' > "$work/c/vorn.cfg"
cd "$work/c"
base=$(median_ms 5 "$limit" env PATH="$work/bin" "$top/build/host/ssh" h)
cd "$top"
echo "a run without any Host line (process start and exit included): $base ms"
printf "%6s %8s %22s %22s\n" stars host "failure table (ms)" "plain (ms)"
for k in 4 8 16 64 125; do
    for n in 80 255 100000; do
        mkdir -p "$work/c"
        printf 'Host %s\nPort 1\n' "$(pattern $k)" > "$work/c/vorn.cfg"
        host=$(head -c "$n" /dev/zero | tr '\0' a)
        cd "$work/c"
        fast=$(median_ms 5 "$limit" env PATH="$work/bin" "$top/build/host/ssh" "$host")
        slow=$(median_ms 3 "$limit" env PATH="$work/bin" "$top/build/plain/ssh" "$host")
        cd "$top"
        printf "%6d %8d %22s %22s\n" "$k" "$n" "$fast" "$slow"
    done
done

if command -v valgrind >/dev/null; then
    mkdir -p "$work/c"
    printf 'Host %s\nPort 1\n' "$(pattern 125)" > "$work/c/vorn.cfg"
    host=$(head -c 255 /dev/zero | tr '\0' a)
    cd "$work/c"
    # No backend on PATH: the launch fails and the front end exits by itself,
    # so callgrind sees the whole run and writes its counts.
    PATH=/nonexistent "$(command -v valgrind)" --tool=callgrind --callgrind-out-file="$work/cg.out" "$top/build/host/ssh" "$host" >/dev/null 2>"$work/cg.log" || true
    cd "$top"
    total=$(sed -n 's/^summary: //p' "$work/cg.out")
    own=$(callgrind_annotate --inclusive=yes "$work/cg.out" 2>/dev/null | awk '/run_front_end/ { gsub(",", "", $1); print $1; exit }')
    match=$(callgrind_annotate --inclusive=yes "$work/cg.out" 2>/dev/null | awk '/host_matches_pattern/ { gsub(",", "", $1); print $1; exit }')
    echo "callgrind, k = 125, n = 255: $total instructions in all (process start-up included),"
    echo "  $own in the front end's own run, $match in matching the Host line"
fi
