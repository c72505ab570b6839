#!/bin/sh
# Prints the time a release is stamped with, in seconds since 1970, from
# the first of:
#   - SOURCE_DATE_EPOCH, when it is set;
#   - the time of the last commit of this tree, when the tree is a git
#     checkout of its own (git is asked about this folder only, never about
#     a repository around it, and told to trust it whoever owns it);
#   - tools/source_date.txt, which git archive fills in with the commit's
#     time (an archive made another way writes the seconds there itself).
# With none of them it prints one line on standard error and fails: never
# the time of the build or of the files, so the same sources give the same
# package.
top=$(cd "$(dirname "$0")/.." && pwd -P)

# Stops with the reason there is no date.
no_date() {
    echo "No release date: $1. Set SOURCE_DATE_EPOCH to the release's time in seconds since 1970." >&2
    exit 1
}

is_seconds() {
    case $1 in '' | *[!0-9]*) return 1 ;; esac
}

if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    is_seconds "$SOURCE_DATE_EPOCH" || no_date "SOURCE_DATE_EPOCH is \"$SOURCE_DATE_EPOCH\", not a number of seconds"
    echo "$SOURCE_DATE_EPOCH"
    exit 0
fi

if [ -e "$top/.git" ]; then
    command -v git >/dev/null 2>&1 || no_date "$top is a git checkout, and git is not installed"
    # This folder's repository alone: no search above it, no GIT_DIR from
    # the caller.
    ask_git() {
        env -u GIT_DIR -u GIT_WORK_TREE -u GIT_COMMON_DIR GIT_CEILING_DIRECTORIES="$(dirname "$top")" \
            git -c safe.directory="$top" -C "$top" "$@" 2>&1
    }
    root=$(ask_git rev-parse --show-toplevel) || no_date "git cannot read $top ($(echo "$root" | head -n 1))"
    [ "$root" = "$top" ] || no_date "$top is not the top of its git checkout ($root is)"
    seconds=$(ask_git log -1 --format=%ct) || no_date "git cannot read the last commit of $top ($(echo "$seconds" | head -n 1))"
    is_seconds "$seconds" || no_date "git gave no commit time for $top (\"$seconds\")"
    echo "$seconds"
    exit 0
fi

seconds=$(cat "$top/tools/source_date.txt" 2>/dev/null)
is_seconds "$seconds" || no_date "$top is no git checkout, and tools/source_date.txt holds no time (an archive of the sources writes it)"
echo "$seconds"
