#!/bin/bash
# Reading large configurations: 100,000 Host sections in two shapes,
#   wildcard: "Host web-<i>-*" and "Host db?-<i>" in turn, each with
#             HostName, Port and User;
#   literal:  "Host host<i>" with Hostname, Port and User (large_config.sh's).
# The wildcard shape is read for two hosts: web-<n-2>-x, which matches
# the last "web-" section, and db1-<n-1>, which matches the last "db?"
# section and begins like every "db?" pattern.
# Prints, for the front end and for OpenSSH's `ssh -G` (which parses and
# prints, never connects): instructions per section by callgrind (a run on
# the same file without sections subtracted), then the wall-time medians of
# RUNS (default 21) alternating pairs and their ratio. The floor beside the
# front end's count is build/host/bare_lines (bench/bare_lines.cpp) on the
# same file: the platform's blocks, memchr to each line feed and a test of
# the line's first word.
set -eu
. "$(dirname "$0")/common.sh"
command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)"; exit 2; }
command -v ssh >/dev/null || { echo "needs OpenSSH's ssh (apt-get install openssh-client)"; exit 2; }
sections=${SECTIONS:-100000}
runs=${RUNS:-21}
build_preset host -DVORN_BENCH=ON # bare_lines
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quick_backend_dir "$work/bin"
front="$top/build/host/ssh"

make_config() { # SHAPE SECTIONS -> $work/SHAPE/vorn.cfg
    mkdir -p "$work/$1"
    awk -v n="$2" -v shape="$1" 'BEGIN {
        for (i = 0; i < n; i++) {
            if (shape == "literal")
                printf "Host host%d\n    Hostname host%d.example.org\n", i, i
            else if (i % 2 == 0)
                printf "Host web-%d-*\n    HostName web%d.example.org\n", i, i
            else
                printf "Host db?-%d\n    HostName db%d.example.org\n", i, i
            printf "    Port %d\n    User user%d\n", 1024 + i % 60000, i
        }
    }' > "$work/$1/vorn.cfg"
}

# instructions DIR COMMAND...: callgrind's total for one run in DIR. No
# backend is on PATH: the front end's launch fails and it exits by itself,
# so callgrind sees the whole run.
valgrind=$(command -v valgrind)
instructions() {
    dir=$1
    shift
    (cd "$dir" && PATH=/nonexistent "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null) |
        awk '/Collected/ { print $NF }'
}

printf "%-9s %-10s %16s %16s %16s %12s %12s %7s\n" shape host "front (instr/s)" "floor (instr/s)" "ssh -G (instr/s)" \
    "front (ms)" "ssh -G (ms)" ratio
for run in wildcard:web-$((sections - 2))-x wildcard:db1-$((sections - 1)) literal:host$((sections - 1)); do
    shape=${run%%:*}
    host=${run#*:}
    [ -f "$work/$shape/vorn.cfg" ] || make_config "$shape" "$sections"
    mkdir -p "$work/empty" && : > "$work/empty/vorn.cfg"
    f_full=$(instructions "$work/$shape" "$front" "$host")
    f_base=$(instructions "$work/empty" "$front" "$host")
    b_full=$(instructions "$work/$shape" "$top/build/host/bare_lines" vorn.cfg)
    b_base=$(instructions "$work/empty" "$top/build/host/bare_lines" vorn.cfg)
    o_full=$(instructions "$work/$shape" "$(command -v ssh)" -G -F vorn.cfg "$host")
    o_base=$(instructions "$work/empty" "$(command -v ssh)" -G -F vorn.cfg "$host")
    read -r f_ms o_ms ratio < <(CHILD_PATH="$work/bin" python3 "$top/bench/pairs.py" "$runs" "$work/$shape" \
        -- "$front" "$host" -- "$(command -v ssh)" -G -F vorn.cfg "$host")
    printf "%-9s %-10s %16d %16d %16d %12s %12s %7s\n" "$shape" "$host" \
        $(( (f_full - f_base) / sections )) $(( (b_full - b_base) / sections )) $(( (o_full - o_base) / sections )) \
        "$f_ms" "$o_ms" "$ratio"
done
