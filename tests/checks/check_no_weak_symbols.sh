#!/bin/sh
# check_no_weak_symbols.sh LIBRARY...: fails when a library of the product
# defines a weak symbol. Which implementation of an interface a program gets
# (the reader's observer, the platform) is chosen by what the build lists,
# so a program that forgets one fails to link instead of quietly taking a
# default. An inline function the compiler keeps out of line (every one in
# a build without optimisation) is weak by the language's rules, in a
# COMDAT group of its own name: those are no choice of implementation and
# are left out.
set -eu
inline=$(mktemp)
trap 'rm -f "$inline"' EXIT
status=0
for library in "$@"; do
    readelf -gW "$library" | sed -n 's/^COMDAT group section .*\[\(.*\)\] contains.*/\1/p' >"$inline"
    weak=$(nm -P "$library" | awk '$2 ~ /^[WwVv]$/ { print $1 }' | grep -vxFf "$inline" || true)
    if [ -n "$weak" ]; then
        echo "$library defines weak symbols:"
        echo "$weak"
        status=1
    fi
done
exit $status
