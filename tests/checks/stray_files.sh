#!/bin/sh
# stray_files.sh before|after STATE SOURCE [BUILD...]: ctest runs "before"
# ahead of every other test and "after" once they have all ended; "after"
# fails, naming each path, when the tests left a file outside the build
# and temporary folders:
#   - anything new or changed in the source tree SOURCE, its build/ folder,
#     .git and each BUILD folder left out;
#   - a new name in the tree's parent, in the root folder / and in HOME
#     (names only: other programs on the machine may change their files),
#     unless it is the temporary folder.
# STATE is the folder the snapshot is kept in (inside the build folder).
set -eu
export LC_ALL=C # one order for sort and comm
step=$1
state=$2
source=$(cd "$3" && pwd -P)
shift 3

# The names in folder $1, one a line.
names() {
    ls -A "$1" 2>/dev/null | sort
}

# The places whose names are compared, one a line: the tree's parent, /,
# and HOME when it is a folder; not the temporary folder, where the tests
# and everything else on the machine may write (a tree in /tmp).
places() {
    temporary=$(cd "${TMPDIR:-/tmp}" 2>/dev/null && pwd -P || echo /tmp)
    {
        dirname "$source"
        echo /
        if [ -n "${HOME:-}" ] && [ -d "$HOME" ]; then (cd "$HOME" && pwd -P); fi
    } | grep -vxF "$temporary"
}

if [ "$step" = before ]; then
    rm -rf "$state"
    mkdir -p "$state"
    n=0
    places | while read -r place; do
        n=$((n + 1))
        echo "$place" >"$state/place.$n"
        names "$place" >"$state/names.$n"
    done
    # Written last: whatever the tests write is newer.
    touch "$state/stamp"
    exit 0
fi

[ -f "$state/stamp" ] || { echo "no snapshot in $state: stray_files.before did not run" >&2; exit 1; }
found=$state/found
: >"$found"
for list in "$state"/place.*; do
    place=$(cat "$list")
    names "$place" | comm -13 "$state/names.${list##*.}" - | sed "s|^|${place%/}/|" >>"$found"
done
# The source tree, its build folders and .git left out.
count=$#
for build in "$@"; do
    set -- "$@" -o -path "$(realpath -m -- "$build")"
done
shift "$count"
find "$source" \( -path "$source/build" -o -path "$source/.git" "$@" \) -prune -o \
    -newer "$state/stamp" ! -type d -print >>"$found"
if [ -s "$found" ]; then
    echo "The tests left files outside their build and temporary folders (or these were changed while they ran):" >&2
    sort -u "$found" | sed 's/^/  /' >&2
    exit 1
fi
echo "no file outside the build and temporary folders: $(places | tr '\n' ' ')and the source tree $source"
