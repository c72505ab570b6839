#!/bin/bash
# Where the cycles of SSH.COM's start go when there is no configuration,
# phase by phase, in DOSBox at cycles=fixed 3000 (cputype=386): from the
# EXEC of SSH.COM to the backend's first instruction. SSHPHASE.COM is
# SSH.COM with a mark (about 40 instructions of 8086 code) at its first
# instruction and at the start of the functions that begin each phase;
# VORND386.COM here marks its first instruction and ends; PHASERUN.COM
# sets the timer for the marks, runs `SSHPHASE.COM host999`, and prints
# them (bench/dos/). Each phase is the median over RUNS runs (default 11)
# in timer clocks (1,193,182 a second), shown as milliseconds and as
# cycles of the emulated machine (3,000 a millisecond). CONFIG=FILE puts
# FILE in the working directory as VORN.CFG: the vorn.cfg phase is then
# reading it.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$("$top/tools/dos_build_dir.sh")} # the DOS build directory
runs=${RUNS:-11}
cmake --build "$build" --target sshphase_com phaseend_com phaserun_com >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/SSHPHASE.COM" "$build/PHASERUN.COM" "$work/"
cp "$build/PHASEEND.COM" "$work/VORND386.COM"
[ -n "${CONFIG:-}" ] && cp "$CONFIG" "$work/VORN.CFG"
{
    echo "@ECHO OFF"
    i=0
    while [ $i -lt "$runs" ]; do echo "PHASERUN.COM C:\\P$i.TXT C:\\SSHPHASE.COM host999 >NUL"; i=$((i + 1)); done
} > "$work/RUN.BAT"
DOSBOX_CYCLES="fixed 3000" DOSBOX_CPUTYPE=386 DOSBOX_TIMEOUT=300 "$top/tools/dosbox_run.sh" "$work"
python3 - "$work" "$runs" ${CONFIG:+"$CONFIG"} <<'PY'
import statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
phases = [
    "DOS loads SSH.COM (EXEC to its first instruction)",
    "processor test, memory, .bss, DOS version",
    "command line: argc and argv",
    "heap",
    "program path, options, host",
    "vorn.cfg" + ("" if len(sys.argv) > 3 else " (none)"),
    "the program-directory file (none)",
    "the echo line",
    "launch: the resident stub, EXEC of the backend",
]
clocks = []
for i in range(runs):
    marks = [int(line) for line in open(f"{work}/P{i}.TXT", "rb").read().split()]
    if len(marks) != len(phases) + 2:
        sys.exit(f"run {i}: {len(marks)} marks, not {len(phases) + 2}")
    clocks.append([(b - a) % 2**32 for a, b in zip(marks, marks[1:])])
per_ms = 1193182 / 1000
print(f"{'phase':52} {'ms':>8} {'cycles':>8}")
total = 0
for n, name in enumerate(phases):
    c = statistics.median(run[n] for run in clocks)
    total += c
    print(f"{name:52} {c / per_ms:8.3f} {c / per_ms * 3000:8.0f}")
label = "EXEC of SSH.COM to the backend's first instruction"
print(f"{label:52} {total / per_ms:8.3f} {total / per_ms * 3000:8.0f}")
back = statistics.median(run[len(phases)] for run in clocks)
label = "(after it: the backend ends, SSH.COM ends with it)"
print(f"{label:52} {back / per_ms:8.3f} {back / per_ms * 3000:8.0f}")
PY
