#!/bin/sh
# run_dos_test.sh DOS_BUILD: make run-dos writes its arguments into a batch
# file; SSH.COM must still get each one as typed: a % (which a batch file
# reads as the start of a variable) and an empty argument (which needs its
# quotes) included. Exits 77 (skipped) without DOSBox or SSH.COM.
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
command -v dosbox >/dev/null || { echo "dosbox is not installed" >&2; exit 77; }
[ -f "$1/SSH.COM" ] || { echo "no $1/SSH.COM: make dos first" >&2; exit 77; }
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# From the outside in: the shell hands run_dos.sh these six arguments.
out=$(cd "$work" && "$top/tools/run_dos.sh" "$build" -t '' web1 100% '%PATH%' '%%' 2>&1)
expected='--- standard output (the echo, then the backend'"'"'s arguments, one per line):
Command: vornd386 -t  web1 100% %PATH% %%
-t
web1
100%
%PATH%
%%
--- standard error:
--- exit status: 0'
if [ "$out" != "$expected" ]; then
    printf 'run_dos.sh printed:\n%s\nexpected:\n%s\n' "$out" "$expected" >&2
    exit 1
fi
