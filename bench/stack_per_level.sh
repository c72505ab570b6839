#!/bin/sh
# Prints the stack frames of the matcher's recursion, for the host build and
# for the 16-bit DOS flags. One nested closure costs one frame of
# re_match_from and its return address (4 bytes on DOS, 8 on the host): the
# closure step with the failure table ends in a jump to re_match_from, so
# its own frame is gone by then. bench/stack_depth measures the host figure
# at run time.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
level() {
    label=$1
    ret=$2
    shift 2
    for f in match failure_table; do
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
