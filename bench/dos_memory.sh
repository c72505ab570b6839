#!/bin/sh
# Prints SSH.COM's size and, for an environment block of 60 bytes and of
# 2 KB, what SSH.COM holds while the backend runs: its own block (PSP
# included) and its environment block, as the stand-in backend reads
# them from their MCBs; and what the backend loses: the memory the
# stand-in gets started directly, less what it gets through SSH.COM,
# from the same environment strings. Runs in DOSBox; ENVRUN starts each
# program with the exact environment block.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$("$top/tools/dos_build_dir.sh")} # the DOS build directory
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/SSH.COM" "$build/VORND386.COM" "$build/ENVRUN.COM" "$work/"

# env_block SIZE RECORD: an environment block of SIZE bytes as DOS builds
# it for SSH.COM (strings, a zero byte, the count, the program's path).
# RECORD names of one length give both runs the same strings' size.
env_block() {
    python3 - "$1" "$2" 'C:\SSH.COM' <<'PY'
import sys
size, record, program = int(sys.argv[1]), sys.argv[2], sys.argv[3]
strings = [b"PATH=C:\\", b"VORNREC=" + record.encode()]
tail = b"\0" + b"\1\0" + program.encode() + b"\0"
used = sum(len(s) + 1 for s in strings) + len(tail)
strings.append(b"FILL=" + b"f" * (size - used - 6))
sys.stdout.buffer.write(b"".join(s + b"\0" for s in strings) + tail)
PY
}

{
    echo "@ECHO OFF"
    for size in 60 2048; do
        env_block $size "C:\\D$size.TXT" > "$work/D$size.ENV"
        env_block $size "C:\\V$size.TXT" > "$work/V$size.ENV"
        echo "ENVRUN.COM C:\\D$size.ENV C:\\VORND386.COM host"
        echo "ENVRUN.COM C:\\V$size.ENV C:\\SSH.COM host >NUL"
    done
} > "$work/RUN.BAT"
"$top/tools/dosbox_run.sh" "$work"

field() { sed -n "s/^$1=\([0-9]*\).*/\1/p" "$2"; }
echo "SSH.COM size: $(wc -c < "$build/SSH.COM") bytes, VORNCFG.COM size: $(wc -c < "$build/VORNCFG.COM") bytes"
needed=$(sed -n 's/^ *0x\([0-9a-f]*\) *__memory_needed = .*/\1/p' "$build/SSH.COM.map")
[ -n "$needed" ] && echo "smallest block SSH.COM starts in: $((0x$needed)) bytes (image, .bss, 20 KB stack, 2 KB heap)"
for size in 60 2048; do
    [ -s "$work/V$size.TXT" ] || { echo "environment of $size bytes: the backend did not run" >&2; exit 1; }
    held=$(field HELD "$work/V$size.TXT")
    env=$(field HELDENV "$work/V$size.TXT")
    direct=$(field MEM "$work/D$size.TXT")
    via=$(field MEM "$work/V$size.TXT")
    echo "environment block of $size bytes:"
    echo "  held by SSH.COM while the backend runs: block $held bytes, environment $env bytes, with 2 MCBs $((held + env + 32)) bytes"
    echo "  backend memory: started directly $direct bytes, through SSH.COM $via bytes: the backend loses $((direct - via)) bytes"
done
