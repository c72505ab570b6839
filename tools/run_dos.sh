#!/bin/sh
# run_dos.sh DOS_BUILD ARGS...: runs SSH.COM ARGS in DOSBox next to the
# stand-in backend, with the working directory's vorn.cfg if there is one,
# and shows what SSH.COM printed and what the backend received. DOS_BUILD
# is the DOS build directory ("" for the one the host build's
# VORN_DOS_BUILD_DIR names).
set -eu
build=${1:-$("$(dirname "$0")/dos_build_dir.sh")}
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/SSH.COM" "$build/VORND386.COM" "$build/ERRTO.COM" "$work/"
[ -f vorn.cfg ] && cp vorn.cfg "$work/VORN.CFG"
{
    echo "@ECHO OFF"
    echo "C:\\ERRTO.COM C:\\ERR.TXT C:\\SSH.COM $* >C:\\OUT.TXT"
    echo "IF ERRORLEVEL 1 GOTO FAILED"
    echo "ECHO 0 >C:\\STATUS.TXT"
    echo "GOTO END"
    echo ":FAILED"
    echo "ECHO 1 or more >C:\\STATUS.TXT"
    echo ":END"
} > "$work/RUN.BAT"
"$(dirname "$0")/dosbox_run.sh" "$work"
echo "--- standard output (the echo, then the backend's arguments, one per line):"
cat "$work/OUT.TXT" 2>/dev/null | tr -d '\r'
echo "--- standard error:"
cat "$work/ERR.TXT" 2>/dev/null | tr -d '\r'
echo "--- exit status: $(tr -d '\r' < "$work/STATUS.TXT")"
