#!/bin/bash
# Worst-case Host patterns, the front end with the failure table
# (build/host/ssh) and with plain backtracking (build/host/ssh_plain):
#  1. "Host *a*a...*b" with k stars against a host of n 'a's (no match):
#     median wall time of 5 runs with the table, 3 plain;
#  2. Host lines with long literal runs against a host of 100,000 'a's:
#     wall times as above, and callgrind's instruction counts of the run
#     with the table: the front end's own run and matching the Host line;
#  3. for each host shape of SHAPES, a host of 100,000 bytes of it: the
#     slowest Host lines that bench/worst_lines.cpp finds against that host
#     (random lines of at most 250 bytes and changes to the slowest, timed
#     in one process) and a line shaped after the host (its first 247 bytes
#     with the first one changed, between stars: every tail but the whole
#     run matches), counted by callgrind as in 2; then the worst front end
#     count of all lines of 2 and 3, and the worst of each shape.
# SSH=path measures another build of the front end in place of build/host/ssh;
# SEEDS (1 2 3) are the searches' seeds, TRIES (5000) their random lines.
# SHAPES ("a ab aab random"): each a text repeated to make the host of 3, or
# "random", 61 letters a and b drawn from a fixed seed; UNIT=x is SHAPES=x.
# The goal: no line above 2,000,000 instructions for the front end's run.
set -eu
. "$(dirname "$0")/common.sh"
build_preset host -DVORN_BENCH=ON # ssh_plain
ssh=${SSH:-$top/build/host/ssh}
plain=$top/build/host/ssh_plain
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quick_backend_dir "$work/bin"
limit=${LIMIT:-2}

repeat() { # TEXT COUNT
    local r=""
    for ((i = 0; i < $2; i++)); do r+=$1; done
    echo "$r"
}

pattern() { # k stars: "*a" k-1 times, then "*b"
    echo "$(repeat '*a' $(($1 - 1)))*b"
}

as() { head -c "$1" /dev/zero | tr '\0' a; }

# wall_times PATTERN HOST: "table_ms plain_ms" for one Host line in vorn.cfg.
wall_times() {
    printf 'Host %s\nPort 1\n' "$1" > "$work/c/vorn.cfg"
    cd "$work/c"
    fast=$(median_ms 5 "$limit" env PATH="$work/bin" "$ssh" "$2")
    slow=$(median_ms 3 "$limit" env PATH="$work/bin" "$plain" "$2")
    cd "$top"
    echo "$fast|$slow"
}

# instructions PATTERN HOST: "front_end matching" counted by callgrind.
instructions() {
    printf 'Host %s\nPort 1\n' "$1" > "$work/c/vorn.cfg"
    cd "$work/c"
    # No backend on PATH: the launch fails and the front end exits by itself,
    # so callgrind sees the whole run and writes its counts.
    PATH=/nonexistent "$(command -v valgrind)" --tool=callgrind --callgrind-out-file="$work/cg.out" \
        "$ssh" "$2" >/dev/null 2>"$work/cg.log" || true
    cd "$top"
    callgrind_annotate --inclusive=yes "$work/cg.out" 2>/dev/null | awk '
        /run_front_end/ && !own { gsub(",", "", $1); own = $1 }
        /host_matches_pattern/ && !m { gsub(",", "", $1); m = $1 }
        END { printf "%s %s\n", own, m }'
}

mkdir -p "$work/c"
printf 'Port 1\n' > "$work/c/vorn.cfg"
cd "$work/c"
base=$(median_ms 5 "$limit" env PATH="$work/bin" "$ssh" h)
cd "$top"
echo "a run without any Host line (process start and exit included): $base ms"
echo
printf "%6s %8s %22s %22s\n" stars host "failure table (ms)" "plain (ms)"
for k in 4 8 16 64 125; do
    for n in 80 255 100000; do
        IFS='|' read -r fast slow < <(wall_times "$(pattern $k)" "$(as "$n")")
        printf "%6d %8d %22s %22s\n" "$k" "$n" "$fast" "$slow"
    done
done

echo
echo "Host lines against a host of 100,000 'a's:"
cells=(
    "$(pattern 125)|*a*a...*b, 125 stars"
    "*$(repeat a 248)b|* + 248 a + b"
    "*a*$(repeat a 246)b|*a* + 246 a + b"
    "*$(repeat a 247)b*|* + 247 a + b*"
    "*$(repeat '?' 248)b|* + 248 ? + b"
    "*$(repeat a? 61)b*a*|* + 61 (a?) + b*a*"
    "*b$(repeat a 247)*|*b + 247 a + *"
    "$(repeat '*a' 125)|*a*a...*a, 125 (match)"
)
printf "%-22s %14s %18s %20s %18s\n" "Host line" "table (ms)" "plain (ms)" "front end (instr)" "matching (instr)"
host=$(as 100000)
worst=0 worst_label=""
for cell in "${cells[@]}"; do
    line=${cell%%|*}
    label=${cell#*|}
    IFS='|' read -r fast slow < <(wall_times "$line" "$host")
    if command -v valgrind >/dev/null; then
        read -r own match < <(instructions "$line" "$host")
        [ "$own" -gt "$worst" ] && worst=$own worst_label=$label
    else
        own="(no valgrind)" match=""
    fi
    printf "%-22s %14s %18s %20s %18s\n" "$label" "$fast" "$slow" "$own" "$match"
done

command -v valgrind >/dev/null || exit 0
shapes=${SHAPES:-${UNIT:-a ab aab random}}
# short LINE: the line with each run of 4 or more of one byte shown x{k}.
short() { echo "$1" | perl -pe 's/((.)\2{3,})/$2 . "{" . length($1) . "}"/ge'; }
summary=()
for shape in $shapes; do
    unit=$shape
    [ "$unit" = random ] && unit=$(perl -e 'srand(7); print map { (qw(a b))[int rand 2] } 1 .. 61')
    searched=$(yes "$unit" | tr -d '\n' | head -c 100000)
    echo
    echo "The slowest Host lines bench/worst_lines.cpp finds against a host of 100,000 bytes of '$(short "$unit")'"
    echo "(seeds ${SEEDS:-1 2 3}, ${TRIES:-5000} random lines each; a run of k x is shown x{k}), then the line shaped after the host:"
    printf "%-60s %6s %20s %18s\n" "Host line" "bytes" "front end (instr)" "matching (instr)"
    for seed in ${SEEDS:-1 2 3}; do
        "$top/build/host/worst_lines" 100000 "$unit" "$seed" "${TRIES:-5000}" 3 | cut -f2
    done | sort -u > "$work/lines"
    first=${searched:0:1}
    [ "$first" = a ] && other=b || other=a
    echo "*$other${searched:1:246}*" >> "$work/lines"
    shape_worst=0 shape_label=""
    while IFS= read -r line; do
        read -r own match < <(instructions "$line" "$searched")
        [ "$own" -gt "$worst" ] && worst=$own worst_label="$line (host '$shape')"
        [ "$own" -gt "$shape_worst" ] && shape_worst=$own shape_label=$line
        printf "%-60s %6d %20s %18s\n" "$(short "$line" | cut -c1-60)" "${#line}" "$own" "$match"
    done < "$work/lines"
    summary+=("$(printf "%-8s %10s  %s" "$shape" "$shape_worst" "$(short "$shape_label" | cut -c1-60)")")
done
echo
echo "worst front end run against each host shape:"
printf "%s\n" "${summary[@]}"
echo "worst front end run of all lines above: $worst instructions ($(short "$worst_label" | cut -c1-60))"
