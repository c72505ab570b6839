#!/bin/sh
# dos_package.sh DOS_BUILD OUT: makes the DOS package of DOS_BUILD, the
# files tools/dos_package.txt lists, twice: OUT/vorn-VERSION/VORN.ZIP and
# the 1.44 MB FAT12 floppy image OUT/vorn-VERSION/VORN.IMA (VERSION is the
# build's). The same sources give the same bytes whoever makes them,
# wherever and whenever: every time in both is the release's time
# (tools/source_date.sh), the members come in the listed order, the zip
# holds DOS attributes only and no extra fields, and the image has a fixed
# label and a serial number made from that time.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
version=$(cat "$build/VERSION")
out=$(mkdir -p "$2/vorn-$version" && cd "$2/vorn-$version" && pwd)
epoch=$("$top/tools/source_date.sh")
date=$(date -u -d "@$epoch" +%Y-%m-%d)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# The tree, in $stage/tree: programs as built, text with CR LF and the
# release's version and date.
names=
while read -r name source; do
    case $name in '' | '#'*) continue ;; esac
    mkdir -p "$stage/tree/$(dirname "$name")"
    case $source in
        dos:*) cp "$build/${source#dos:}" "$stage/tree/$name" ;;
        *) sed -e "s/@VERSION@/$version/g" -e "s/@DATE@/$date/g" -e 's/\r*$/\r/' "$top/$source" >"$stage/tree/$name" ;;
    esac
    names="$names $name"
done <"$top/tools/dos_package.txt"
chmod -R u=rwX,go=rX "$stage/tree"
find "$stage/tree" -exec touch -h -d "@$epoch" {} +

# Both formats store local times: the release's time is taken in UTC.
export TZ=UTC0 SOURCE_DATE_EPOCH="$epoch"
zip="$out/VORN.ZIP"
rm -f "$zip"
# -X: no extra fields (uid/gid, Unix times); -k: made by DOS, DOS
# attributes; -D: no folder entries (unzip and FDNPKG make the folders).
# shellcheck disable=SC2086 # one word per file
(cd "$stage/tree" && zip -q -X -k -D -9 "$zip" $names)

image="$out/VORN.IMA"
rm -f "$image"
mformat -i "$image" -C -f 1440 -v VORN -N "$(printf %08X "$epoch")" ::
for name in $names; do
    folder=
    for part in $(dirname "$name" | tr / ' '); do
        folder="$folder/$part"
        mdir -i "$image" "::$folder" >/dev/null 2>&1 || mmd -i "$image" "::$folder"
    done
    mcopy -m -i "$image" "$stage/tree/$name" "::$name"
done
