#!/bin/bash
# launch_depth.sh BED [FROM TO STEP]: the depth of the caller's stack that
# a resident INT 21h hook may use before SSH.COM's launch goes wrong. For
# each N from FROM to TO (0, 1024, 16 unless given) it boots BED (dosbox,
# or freedos with FREEDOS_IMAGE set) with STACKUSE.COM N resident and runs
# a launch (SSH.COM -p 2222 bob@web1 uptime: the echo, the backend's name
# and tail, status 0) and one that EXEC refuses (VORND386.EXE asks for
# more memory than there is: the launch stub's own report "vornd386: Not
# enough memory", status 1). It prints one line per N, with the bytes
# SSH.COM held while the backend ran as the backend saw them, and last
# the first N at which either went wrong. Four boots run at a time.
# DOS_BUILD: the DOS build (build/dos unless given).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bed=${1:?usage: launch_depth.sh dosbox|freedos [FROM TO STEP]}
from=${2:-0} to=${3:-1024} step=${4:-16}
build=$(cd "${DOS_BUILD:-$top/build/dos}" && pwd)
case $bed in
    dosbox) runner=$top/tools/dosbox_run.sh ;;
    freedos) runner=$top/tools/freedos_run.sh ;;
    *) echo "BED: dosbox or freedos, not $bed" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export DOS_PRELOAD=$build/STACKUSE.COM DOSBOX_TIMEOUT=30 FREEDOS_TIMEOUT=30

# One N: "N: launch right|wrong, report right|wrong".
one_depth() {
    local n=$1 dir=$work/$1
    mkdir -p "$dir/EMPTY"
    cp "$build/SSH.COM" "$build/ERRTO.COM" "$build/VORND386.COM" "$dir/"
    # An EXE header asking for 0F000h paragraphs (960 KB) beyond a 16-byte
    # image: no DOS has that much free.
    printf 'MZ\060\000\001\000\000\000\002\000\000\360\000\360\000\000\000\001\000\000\000\000\000\000\034\000' \
        >"$dir/EMPTY/VORND386.EXE"
    printf '\000\000\000\000\000\000\270\000\114\315\041\000\000\000\000\000\000\000\000\000\000\000' \
        >>"$dir/EMPTY/VORND386.EXE"
    printf '@ECHO OFF\nSET VORNREC=C:\\RECORD.TXT\nC:\\ERRTO.COM C:\\ERR1.TXT C:\\SSH.COM -p 2222 bob@web1 uptime >C:\\OUT1.TXT\n'\
'IF ERRORLEVEL 1 GOTO F1\nECHO 0 >C:\\STAT1.TXT\n:F1\nCD EMPTY\nSET PATH=C:\\EMPTY\nSET VORNREC=C:\\RECORD2.TXT\n'\
'C:\\ERRTO.COM C:\\ERR2.TXT C:\\SSH.COM web1 >C:\\OUT2.TXT\nIF ERRORLEVEL 2 GOTO F2\nIF ERRORLEVEL 1 ECHO 1 >C:\\STAT2.TXT\n:F2\nCD \\\n' \
        >"$dir/RUN.BAT"
    DOS_PRELOAD_ARGS=$n "$runner" "$dir" >/dev/null 2>&1 || true
    local launch=wrong report=wrong
    same() { printf '%s\r\n' "$2" | cmp -s - "$dir/$1"; }
    same OUT1.TXT 'Command: vornd386 -p 2222 bob web1 uptime' &&
        grep -qxF $'PATH=C:\\VORND386.COM\r' "$dir/RECORD.TXT" 2>/dev/null &&
        grep -qxF $'TAIL=-p 2222 bob web1 uptime\r' "$dir/RECORD.TXT" && [ ! -s "$dir/ERR1.TXT" ] &&
        [ "$(tr -d ' \r\n' <"$dir/STAT1.TXT" 2>/dev/null)" = 0 ] && launch=right
    same OUT2.TXT 'Command: vornd386 web1' && same ERR2.TXT 'vornd386: Not enough memory' &&
        [ ! -e "$dir/RECORD2.TXT" ] && [ "$(tr -d ' \r\n' <"$dir/STAT2.TXT" 2>/dev/null)" = 1 ] && report=right
    local held=
    [ $launch = right ] && held=" (held while the backend ran: $(sed -n 's/^HELD=\([0-9]*\)\r$/\1/p' "$dir/RECORD.TXT")"\
" bytes and an environment of $(sed -n 's/^HELDENV=\([0-9]*\)\r$/\1/p' "$dir/RECORD.TXT"))"
    echo "$n: launch $launch, report $report$held"
}

first=
for ((n = from; n <= to; n += 4 * step)); do
    for ((k = n; k < n + 4 * step && k <= to; k += step)); do
        one_depth $k >"$work/line.$k" &
    done
    wait
    for ((k = n; k < n + 4 * step && k <= to; k += step)); do
        cat "$work/line.$k"
        if [ -z "$first" ] && grep -q wrong "$work/line.$k"; then first=$k; fi
    done
done
echo "$bed: first wrong at N=${first:-none up to $to}"
