#!/bin/sh
# Prints the stack frames of the matcher's recursion, for the host build and
# for the 16-bit DOS flags. One closure nested by plain backtracking costs
# one frame of re_match_from and its return address (4 bytes on DOS, 8 on
# the host); a closure run by the failure table nests nothing, since the
# matcher goes on from the table's candidate in the same frame.
# bench/stack_depth measures both on the host at run time.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
level() {
    label=$1
    ret=$2
    shift 2
    for f in match simple_run failure_table table_plan; do
        g++ -std=c++17 "$@" -fstack-usage -I"$top/src" -c "$top/src/regex/$f.cpp" -o "$work/$f.o"
    done
    cat "$work"/*.su | awk -F'\t' -v label="$label" -v ret="$ret" '
        /re_match_from|match_closure/ { n = split($1, part, ":"); printf "  %-10s %-48s %4d bytes (%s)\n", label, part[n], $2, $3 }
        /re_match_from/ { level = $2 + ret }
        END { printf "  %-10s one nesting level: %d bytes (the re_match_from frame and its return address)\n", label, level }'
    rm -f "$work"/*.su
}
cd "$work"
level "host -O2" 8 -O2
level "DOS -Os" 4 -nostdinc++ -isystem "$top/src/platform/dos/include" -m16 -march=i386 -mregparm=3 -Os \
    -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-asynchronous-unwind-tables
