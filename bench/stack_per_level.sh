#!/bin/sh
# Prints the stack frame of the matcher's recursive function, which is what
# one nested closure costs, for the host build and for the 16-bit DOS flags.
# Each level also pushes a return address (8 bytes on the host, 4 on DOS).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames() {
    g++ -std=c++17 "$@" -fstack-usage -I"$top/src" -c "$top/src/regex/match.cpp" -o "$work/match.o"
    grep -E 're_match_from|match_closure' "$work/match.su" | awk -F'\t' '{ printf "  %-50s %s bytes (%s)\n", $1, $2, $3 }'
}
echo "host (-O2):"
( cd "$work" && frames -O2 )
echo "DOS (-m16 -Os, freestanding):"
( cd "$work" && frames -nostdinc++ -isystem "$top/src/platform/dos/include" -m16 -march=i386 -mregparm=3 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-asynchronous-unwind-tables )
