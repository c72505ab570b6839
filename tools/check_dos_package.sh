#!/bin/sh
# check_dos_package.sh DOS_BUILD ZIP: checks the DOS package against
# tools/dos_package.txt: exactly the listed files, each an 8.3 name, the
# programs byte for byte those of DOS_BUILD (the ones the DOSBox tests ran),
# the text files with CR LF after every line and otherwise their sources.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
zip=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
problems=0
problem() {
    echo "$zip: $*" >&2
    problems=$((problems + 1))
}

unzip -Z1 "$zip" | sort >"$work/in-zip"
sed -e '/^#/d' -e '/^[[:space:]]*$/d' "$top/tools/dos_package.txt" | awk '{ print $1 }' | sort >"$work/listed"
comm -23 "$work/listed" "$work/in-zip" | while read -r name; do echo "$zip: $name is missing" >&2; done
comm -13 "$work/listed" "$work/in-zip" | while read -r name; do echo "$zip: $name is not in tools/dos_package.txt" >&2; done
cmp -s "$work/listed" "$work/in-zip" || problems=$((problems + 1))
mkdir "$work/x"
unzip -q "$zip" -d "$work/x"

while read -r name source; do
    case $name in '' | '#'*) continue ;; esac
    file="$work/x/$name"
    [ -f "$file" ] || continue
    echo "$name" | grep -qE '^[A-Z0-9_$~!#%&@^(){}-]{1,8}(\.[A-Z0-9_$~!#%&@^(){}-]{1,3})?$' ||
        problem "$name is not an 8.3 DOS name"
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
            cmp -s "$work/lf" "$top/$source" || problem "$name is not $source with CR LF line ends"
            ;;
    esac
done <"$top/tools/dos_package.txt"

[ "$problems" -eq 0 ] || exit 1
echo "$zip: $(wc -l <"$work/listed") files as listed, 8.3 names, CR LF text, programs as tested"
