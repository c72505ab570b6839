#!/bin/sh
# dos_package.sh DOS_BUILD ZIP: makes the DOS package ZIP from the files
# listed in tools/dos_package.txt (programs from DOS_BUILD, text files with
# CR LF line ends).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
zip=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
names=
while read -r name source; do
    case $name in '' | '#'*) continue ;; esac
    case $source in
        dos:*) cp "$build/${source#dos:}" "$stage/$name" ;;
        *) sed 's/\r*$/\r/' "$top/$source" >"$stage/$name" ;;
    esac
    names="$names $name"
done <"$top/tools/dos_package.txt"
rm -f "$zip"
# shellcheck disable=SC2086 # one word per file
(cd "$stage" && zip -q -X "$zip" $names)
