#!/bin/bash
# SSH.COM reading configurations in DOSBox at a fixed speed (cputype=386,
# cycles=fixed 3000: about a 386SX at 25 MHz, emulated in step with the
# wall clock). For each configuration the batch file starts SSH.COM RUNS
# times (default 10) with a backend that exits at its first instruction;
# the time of a batch that starts that backend directly as often is taken
# off, and the rest divided by RUNS: from the start of SSH.COM to the
# backend's first instruction, in milliseconds of the emulated machine.
# PROGRAM=VORNCFG.COM times VORNCFG.COM explaining the same command line
# instead (it starts no backend: from its start to its end), CASES="1000"
# one configuration alone.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$("$top/tools/dos_build_dir.sh")} # the DOS build directory
runs=${RUNS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program=${PROGRAM:-SSH.COM}
cp "$build/$program" "$work/"
printf '\270\000\114\315\041' > "$work/VORND386.COM" # mov ax,4C00h; int 21h

. "$top/bench/dos_configs.sh"

# elapsed_ms COMMAND_LINE: wall time of one DOSBox run of COMMAND_LINE RUNS times.
elapsed_ms() {
    {
        echo "@ECHO OFF"
        i=0
        while [ $i -lt "$runs" ]; do echo "$1 >NUL"; i=$((i + 1)); done
    } > "$work/RUN.BAT"
    start=$(date +%s%N)
    DOSBOX_CYCLES="fixed 3000" DOSBOX_CPUTYPE=386 DOSBOX_TIMEOUT=600 "$top/tools/dosbox_run.sh" "$work"
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

printf "%-22s %10s %12s\n" "$program: configuration" "file bytes" "ms per run"
base=$(elapsed_ms "VORND386.COM")
for case in $dos_config_cases; do
    label=$(write_dos_config "$case" "$work/VORN.CFG")
    total=$(elapsed_ms "$program host999")
    printf "%-22s %10d %12s\n" "$label" "$(file_bytes "$work/VORN.CFG")" "$(echo "$total $base $runs" | awk '{ v = ($1 - $2) / $3; if (v > -0.5 && v < 0.5) v = 0; printf "%.0f", v }')"
done
