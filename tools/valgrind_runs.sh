#!/bin/bash
# Runs the built front end under valgrind (memcheck) over the end-to-end
# cases, hostile ones included, and fails on any invalid read or write or
# use of uninitialised memory. The backend is left off PATH, so every run
# ends in the front end itself and valgrind sees it to the end; two runs
# launch a backend for real.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
ssh="$top/build/host/ssh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/c"
ln -sf "$(command -v true)" "$work/bin/vornd386"
valgrind=$(command -v valgrind)
runs=0
failed=0

# check CONFIG PATH ARGS...: one run with CONFIG as vorn.cfg.
check() {
    printf '%s' "$1" > "$work/c/vorn.cfg"
    local path=$2
    shift 2
    runs=$((runs + 1))
    (cd "$work/c" && env PATH="$path" "$valgrind" -q --track-origins=yes --log-file="$work/log" "$ssh" "$@" >/dev/null 2>&1) || true
    if [ -s "$work/log" ]; then
        echo "valgrind found a problem in run $runs (${*:0:3}...):"
        head -20 "$work/log"
        failed=1
    fi
}

long_x=$(head -c 1048576 /dev/zero | tr '\0' x)
host_100k=$(head -c 102400 /dev/zero | tr '\0' a)
stars=$(printf '*%.0s' $(seq 250))
worst=$(printf '*a%.0s' $(seq 124))
random_bytes=$(head -c 65536 /dev/urandom | tr -d '\000\032')
all_bytes=$(printf "$(printf '\\%03o' $(seq 1 255))")

check "" /nonexistent
check "" /nonexistent -p 22
check "" /nonexistent -p
check "" /nonexistent -x -: -g- host
check "" /nonexistent -l bob @srv -- ls
check "" /nonexistent a@b@c cmd -p 22
check $'Host web*\nTerm vt100\nPort 22\n' /nonexistent -p 2222 bob@web1 uptime
check $'Host *\r\nHostname a\r\nHostname b\r\nUser u\x1aPort 1' /nonexistent srv
check "Host h"$'\n'"Port $long_x"$'\n' /nonexistent h
check "$random_bytes" /nonexistent h
check "Host $worst*b"$'\n'"User x"$'\n'"Host $stars"$'\n'"Port 1"$'\n' /nonexistent "$host_100k"
check "" /nonexistent -t "$all_bytes" "$all_bytes" "$all_bytes"
check "" /nonexistent h $(seq 40)
check $'Host *\nPort 1\n' "$work/bin" -p 2 h ls
check "" "$work/bin" -gSCnP -k de -t vt100 -s x user@h
echo "valgrind: $runs runs of the front end, $([ $failed = 0 ] && echo "no errors" || echo "ERRORS")"
exit $failed
