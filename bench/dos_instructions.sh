#!/bin/bash
# What SSH.COM's core costs in instructions, repeatably: the core built as
# for DOS (i386 code at the DOS build's -O2, with SSH.COM's string routines,
# which are single string instructions there) on the POSIX platform in
# 32-bit mode, counted by callgrind. DOSBox charges about one cycle per
# instruction, each step of a repeated string instruction included, so at
# cycles=fixed 3000 a million instructions are about 333 ms. Reads and the
# DOS layer are not in these figures (bench/dos_config_speed.sh has them).
# The configurations are those of bench/dos_config_speed.sh.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)"; exit 2; }
echo 'int main() { return 0; }' | g++ -m32 -x c++ - -o /dev/null 2>/dev/null ||
    { echo "needs 32-bit g++ (apt-get install g++-multilib)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$top/bench/dos_configs.sh"

# The ssh_i386 target: the front end's sources as CMake lists them, with
# SSH.COM's string routines, built as i386 code at the DOS build's -O2.
build=$top/build/bench/i386
cmake -S "$top" -B "$build" -DVORN_BENCH_I386=ON -DVORN_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="-m32 -no-pie" \
    -DCMAKE_CXX_FLAGS="-m32 -march=i386 -fno-exceptions -fno-rtti -fno-pic -fno-tree-loop-distribute-patterns -fno-asynchronous-unwind-tables" \
    >/dev/null
cmake --build "$build" --target ssh_i386 -j "${JOBS:-$(nproc)}" >/dev/null
ssh32=$build/ssh_i386

valgrind=$(command -v valgrind)
instructions() { # DIR: callgrind's total for one run of `ssh host999` there
    (cd "$1" && PATH=/nonexistent "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null \
        "$ssh32" host999 2>&1 >/dev/null) | awk '/Collected/ { print $NF }'
}

printf "%-22s %10s %14s %14s\n" configuration "file bytes" instructions "ms at 3000"
mkdir -p "$work/none"
base=$(instructions "$work/none")
for case in $dos_config_cases; do
    mkdir -p "$work/$case"
    label=$(write_dos_config "$case" "$work/$case/vorn.cfg")
    count=$(( $(instructions "$work/$case") - base ))
    printf "%-22s %10d %14d %14.0f\n" "$label" "$(file_bytes "$work/$case/vorn.cfg")" "$count" "$(echo "$count / 3000" | bc -l)"
done
