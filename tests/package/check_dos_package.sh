#!/bin/sh
# check_dos_package.sh DOS_BUILD OUT: checks the DOS package that
# tools/dos_package.sh made of DOS_BUILD in OUT/vorn-VERSION:
# - VORN.ZIP holds exactly the files of tools/dos_package.txt, in that
#   order, deflated, made by DOS, no extra fields, every time the
#   release's; VORN.IMA is a 1.44 MB FAT12 image of the same files;
# - the programs are byte for byte those of DOS_BUILD (the ones the DOSBox
#   tests ran); each text file is its source with CR LF line ends and the
#   version and date filled in; every name is 8.3;
# - APPINFO/VORN.LSM has the fields of a FreeDOS package description and
#   the build's version, README.TXT names it in its first lines, and the
#   version and the package's files are where README.md and CHANGES.md say;
#   SSH.COM holds the line "Vorn VERSION";
# - the same sources, copied to another folder and built there a few
#   seconds later, give the same SSH.COM, VORNCFG.COM, VORN.ZIP and VORN.IMA.
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
version=$(cat "$build/VERSION")
dir="$2/vorn-$version"
zip="$dir/VORN.ZIP"
image="$dir/VORN.IMA"
epoch=$("$top/tools/source_date.sh")
date=$(date -u -d "@$epoch" +%Y-%m-%d)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
problems=0
problem() {
    echo "$dir: $*" >&2
    problems=$((problems + 1))
}

sed -e '/^#/d' -e '/^[[:space:]]*$/d' "$top/tools/dos_package.txt" | awk '{ print $1 }' >"$work/listed"

# The zip's directory: names in order, and each member's facts.
unzip -Z1 "$zip" >"$work/in-zip"
cmp -s "$work/listed" "$work/in-zip" ||
    problem "VORN.ZIP holds $(tr '\n' ' ' <"$work/in-zip")instead of $(tr '\n' ' ' <"$work/listed")"
# DOS times have two-second steps: zip rounds an odd second up.
stamp=$(TZ=UTC0 date -d "@$(( (epoch + 1) / 2 * 2 ))" +%Y%m%d.%H%M%S)
# zipinfo -T -l: attributes, version, made by, size, type, packed size,
# method, time (YYYYMMDD.HHMMSS), name.
TZ=UTC0 zipinfo -T -l "$zip" | awk -v stamp="$stamp" -v zip="$dir/VORN.ZIP" '
    NF == 9 && $1 ~ /^[-d]/ {
        if ($3 != "fat") printf "%s: %s is not marked as made by DOS (%s)\n", zip, $NF, $3;
        if ($7 !~ /^def[NXFS]$/) printf "%s: %s is not deflated (%s)\n", zip, $NF, $7;
        if ($8 != stamp) printf "%s: %s has the time %s, not the release time %s\n", zip, $NF, $8, stamp;
        members++
    }
    END { if (members == 0) printf "%s: zipinfo listed no members\n", zip }' >"$work/members" 2>&1
[ -s "$work/members" ] && { cat "$work/members" >&2; problems=$((problems + 1)); }
zipinfo -v "$zip" | grep -E '^ *length of extra field: *[1-9]' >/dev/null &&
    problem "VORN.ZIP has extra fields (zip -X leaves none)"

mkdir "$work/zip" "$work/ima"
unzip -q "$zip" -d "$work/zip"

# The image: its size, FAT12, and the same tree as the zip.
[ "$(wc -c <"$image")" -eq 1474560 ] || problem "VORN.IMA is not a 1.44 MB floppy image"
minfo -i "$image" :: 2>/dev/null | grep -q 'disk type="FAT12' || problem "VORN.IMA is not FAT12"
mcopy -s -m -n -i "$image" '::*' "$work/ima"
(cd "$work/ima" && find . -type f | sed 's|^\./||' | sort) >"$work/in-image"
sort "$work/listed" | cmp -s - "$work/in-image" ||
    problem "VORN.IMA holds $(tr '\n' ' ' <"$work/in-image")instead of the listed files"
diff -r "$work/zip" "$work/ima" >/dev/null || problem "VORN.IMA and VORN.ZIP differ"
TZ=UTC0 mdir -/ -i "$image" :: | awk -v when="$(TZ=UTC0 date -d "@$epoch" '+%Y-%m-%d  %k:%M')" \
    -v image="$dir/VORN.IMA" '/^[A-Z0-9.]/ && !/^Directory|^ Volume|^Total/ && index($0, when) == 0 {
        printf "%s: not the release time: %s\n", image, $0 }' >"$work/times"
[ -s "$work/times" ] && { cat "$work/times" >&2; problems=$((problems + 1)); }

while read -r name source; do
    case $name in '' | '#'*) continue ;; esac
    file="$work/zip/$name"
    [ -f "$file" ] || { problem "$name is missing"; continue; }
    echo "$name" | tr / '\n' | grep -qvE '^[A-Z0-9_$~!#%&@^(){}-]{1,8}(\.[A-Z0-9_$~!#%&@^(){}-]{1,3})?$' &&
        problem "$name is not a path of 8.3 DOS names"
    case $source in
        dos:*)
            cmp -s "$file" "$build/${source#dos:}" || problem "$name differs from $build/${source#dos:}"
            ;;
        *)
            # Exactly one CR before every LF, no other CR, and a line end at the end.
            LC_ALL=C tr -d '\r' <"$file" >"$work/lf"
            if ! LC_ALL=C sed 's/$/\r/' "$work/lf" | cmp -s - "$file" ||
                [ "$(tail -c 1 "$work/lf" | od -An -tx1 | tr -d ' ')" != 0a ]; then
                problem "$name does not end every line with CR LF"
            fi
            grep -q '@[A-Z]*@' "$work/lf" && problem "$name has a placeholder left: $(grep -o '@[A-Z]*@' "$work/lf" | head -n 1)"
            sed -e "s/@VERSION@/$version/g" -e "s/@DATE@/$date/g" "$top/$source" | cmp -s - "$work/lf" ||
                problem "$name is not $source with CR LF line ends"
            ;;
    esac
done <"$top/tools/dos_package.txt"

# The package description: Begin3 ... End, the fields FreeDOS's tools read.
lsm="$work/zip/APPINFO/VORN.LSM"
if [ -f "$lsm" ]; then
    tr -d '\r' <"$lsm" >"$work/lsm"
    [ "$(head -n 1 "$work/lsm")" = Begin3 ] || problem "VORN.LSM does not begin with Begin3"
    [ "$(tail -n 1 "$work/lsm")" = End ] || problem "VORN.LSM does not end with End"
    for field in Title Version Entered-date Description Keywords Author Maintained-by Primary-site Platforms \
        Copying-policy; do
        [ "$(grep -c "^$field: *[^ ]" "$work/lsm")" -eq 1 ] || problem "VORN.LSM needs one $field line with a value"
    done
    grep -qx "Version: *$version" "$work/lsm" || problem "VORN.LSM does not give the version $version"
    grep -qx "Entered-date: *$date" "$work/lsm" || problem "VORN.LSM does not give the release date $date"
fi
head -n 5 "$work/zip/DOC/VORN/README.TXT" 2>/dev/null | grep -q "Version $version" ||
    problem "README.TXT does not name the version $version in its first lines"
# SSH.COM names the same version on a line of its own: FIND "Vorn"
# SSH.COM shows "Vorn VERSION" and nothing else.
LC_ALL=C grep -ac "Vorn" "$work/zip/BIN/SSH.COM" >"$work/vorn-lines" || true
LC_ALL=C grep -a "Vorn" "$work/zip/BIN/SSH.COM" | LC_ALL=C tr -d '\r' >"$work/vorn-text" || true
[ "$(cat "$work/vorn-lines")" = 1 ] && [ "$(cat "$work/vorn-text")" = "Vorn $version" ] ||
    problem "SSH.COM's lines with \"Vorn\" are not the one line \"Vorn $version\": $(head -c 80 "$work/vorn-text" | od -An -c | head -n 2)"

# What the README and the change list say about this release.
grep -q "^## $version\$" "$top/CHANGES.md" || problem "CHANGES.md has no section '## $version'"
grep -q "build/vorn-$version/VORN.ZIP" "$top/README.md" || problem "README.md does not name build/vorn-$version/VORN.ZIP"
while read -r name; do
    dos_name=$(echo "$name" | tr / '\\')
    grep -qF "$dos_name" "$top/README.md" || problem "README.md does not list $dos_name"
    grep -qF "$dos_name" "$top/docs/README.TXT" || problem "README.TXT does not list $dos_name"
done <"$work/listed"

# The same sources elsewhere, a few seconds later (not worth the build
# when the package is wrong already).
[ "$problems" -eq 0 ] || exit 1
copy="$work/elsewhere/another folder/vorn"
mkdir -p "$copy"
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$top" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - 2>/dev/null) | tar -xf - -C "$copy"
else
    (cd "$top" && tar -cf - --exclude=./build .) | tar -xf - -C "$copy"
fi
sleep 2
if ! (cd "$copy" && cmake --preset dos >"$work/copy.log" 2>&1 && cmake --build --preset dos -j "${JOBS:-$(nproc)}" >>"$work/copy.log" 2>&1 &&
    SOURCE_DATE_EPOCH=$epoch tools/dos_package.sh build/dos build >>"$work/copy.log" 2>&1); then
    tail -n 20 "$work/copy.log" >&2
    problem "the package could not be made again in $copy"
else
    for file in SSH.COM VORNCFG.COM; do
        cmp -s "$build/$file" "$copy/build/dos/$file" || problem "$file built in another folder differs"
    done
    for file in VORN.ZIP VORN.IMA; do
        cmp -s "$dir/$file" "$copy/build/vorn-$version/$file" || problem "$file made again in another folder differs"
    done
fi

[ "$problems" -eq 0 ] || exit 1
echo "$dir: VORN.ZIP and VORN.IMA hold the $(wc -l <"$work/listed") listed files (8.3 names, CR LF text, programs as" \
    "tested, version $version); made again elsewhere, byte for byte the same"
