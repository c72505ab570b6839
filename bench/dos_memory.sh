#!/bin/sh
# Prints SSH.COM's size and the conventional memory the stand-in backend
# gets in DOSBox, started directly from the shell and started by SSH.COM,
# and the difference: what the front end keeps while the backend runs.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/dos}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/SSH.COM" "$build/VORND386.COM" "$work/"
cat > "$work/RUN.BAT" <<'BAT'
@ECHO OFF
SET VORNREC=C:\DIRECT.TXT
VORND386.COM host
SET VORNREC=C:\VIA.TXT
SSH.COM host >NUL
BAT
"$top/tools/dosbox_run.sh" "$work"
direct=$(sed -n 's/^MEM=\([0-9]*\).*/\1/p' "$work/DIRECT.TXT")
via=$(sed -n 's/^MEM=\([0-9]*\).*/\1/p' "$work/VIA.TXT")
echo "SSH.COM size:                     $(wc -c < "$build/SSH.COM") bytes"
echo "backend memory, started directly: $direct bytes"
echo "backend memory, through SSH.COM:  $via bytes"
echo "kept by the front end:            $((direct - via)) bytes"
