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

# dos_word ARG: ARG as it must stand in the batch file for SSH.COM to get it
# back: in double quotes when it is empty or holds a blank or a tab, and
# every % doubled, since the batch file would read %...% as a variable.
dos_word() {
    case $1 in
        '' | *' '* | *'	'*) set -- "\"$1\"" ;;
    esac
    printf '%s' "$1" | sed 's/%/%%/g'
}

line='C:\ERRTO.COM C:\ERR.TXT C:\SSH.COM'
for arg in "$@"; do
    line="$line $(dos_word "$arg")"
done
printf '%s\n' "@ECHO OFF" "$line >C:\\OUT.TXT" "IF ERRORLEVEL 1 GOTO FAILED" "ECHO 0 >C:\\STATUS.TXT" \
    "GOTO END" ":FAILED" "ECHO 1 or more >C:\\STATUS.TXT" ":END" >"$work/RUN.BAT"
"$(dirname "$0")/dosbox_run.sh" "$work"
echo "--- standard output (the echo, then the backend's arguments, one per line):"
tr -d '\r' <"$work/OUT.TXT" 2>/dev/null || true
echo "--- standard error:"
tr -d '\r' <"$work/ERR.TXT" 2>/dev/null || true
echo "--- exit status: $(tr -d '\r' <"$work/STATUS.TXT")"
