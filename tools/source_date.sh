#!/bin/sh
# Prints the time a release is stamped with, in seconds since 1970:
# SOURCE_DATE_EPOCH when it is set, else the time of the tree's last
# commit, else the newest modification time of the files the package is
# made from (a tree unpacked from an archive keeps those). Never the time
# of the build, so the same sources give the same package.
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
elif git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$top" log -1 --format=%ct
else
    sed -e '/^#/d' -e '/^[[:space:]]*$/d' "$top/tools/dos_package.txt" | awk '{ print $2 }' | grep -v '^dos:' |
        (cd "$top" && xargs stat -c %Y) | sort -n | tail -n 1
fi
