#!/bin/sh
# check_no_weak_symbols.sh LIBRARY...: fails when a library of the product
# defines a weak symbol. Which implementation of an interface a program gets
# (the reader's observer, the platform) is chosen by what the build lists,
# so a program that forgets one fails to link instead of quietly taking a
# default.
set -eu
status=0
for library in "$@"; do
    weak=$(nm -P "$library" | awk '$2 ~ /^[WwVv]$/ { print $1 }')
    if [ -n "$weak" ]; then
        echo "$library defines weak symbols:"
        echo "$weak"
        status=1
    fi
done
exit $status
