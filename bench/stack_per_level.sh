#!/bin/sh
# Prints the stack frames of the matcher's recursion as the programs build
# it: the engine's CMake targets compiled with -fstack-usage, in the host
# build's configuration and in the DOS build's (vorn_regex as SSH.COM
# links it, vorn_core_small as VORNCFG.COM does). One closure nested by
# plain backtracking costs one frame of re_match_from and its return
# address (4 bytes on DOS, 8 on the host); a closure run by the failure
# table nests nothing, since the matcher goes on from the table's
# candidate in the same frame. bench/stack_depth measures both on the host
# at run time.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d) # fresh builds: no frame of a source the target no longer has
trap 'rm -rf "$out"' EXIT
jobs=${JOBS:-$(nproc)}

# frames LABEL RET DIR TARGET: the recursion's frames in TARGET's objects.
frames() {
    label=$1
    ret=$2
    objects=$3/CMakeFiles/$4.dir
    cmake --build "$3" --target "$4" -j "$jobs" >/dev/null
    find "$objects" -name '*.su' -exec cat {} + | awk -F'\t' -v label="$label" -v ret="$ret" '
        /re_match_from|match_closure/ { n = split($1, part, ":"); printf "  %-12s %-48s %4d bytes (%s)\n", label, part[n], $2, $3 }
        /re_match_from/ { level = $2 + ret }
        END { printf "  %-12s one nesting level: %d bytes (the re_match_from frame and its return address)\n", label, level }'
}

# The flags of the host preset and of the DOS toolchain, -fstack-usage added.
CXXFLAGS=-fstack-usage cmake -S "$top" -B "$out/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_TESTS=OFF >/dev/null
CXXFLAGS=-fstack-usage cmake --preset dos -S "$top" -B "$out/dos" >/dev/null
frames "host" 8 "$out/host" vorn_regex
frames "SSH.COM" 4 "$out/dos" vorn_regex
frames "VORNCFG.COM" 4 "$out/dos" vorn_core_small
