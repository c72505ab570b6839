#!/bin/sh
# tools/source_date.sh in trees made for it: the time of the tree's own
# commit, of SOURCE_DATE_EPOCH or of the archive's date file, and a one-line
# failure, never a guess, when there is none (a copy without git inside
# another repository, a date file left unfilled).
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree with the script and its date file, at $1.
make_tree() {
    mkdir -p "$1/tools"
    cp "$top/tools/source_date.sh" "$top/tools/source_date.txt" "$1/tools/"
    cp "$top/.gitattributes" "$1/"
}

# Commits everything in repository $1 at time $2.
commit_at() {
    git -C "$1" init -q
    git -C "$1" add -A
    GIT_COMMITTER_DATE="@$2 +0000" GIT_AUTHOR_DATE="@$2 +0000" \
        git -C "$1" -c user.name=t -c user.email=t@t commit -q -m t
}

# expect CASE WANTED TREE [VAR=VALUE]: source_date.sh of TREE prints WANTED,
# or, with WANTED "fails", prints one line on standard error and fails.
expect() {
    name=$1 wanted=$2 tree=$3
    shift 3
    out=$(env -u SOURCE_DATE_EPOCH "$@" "$tree/tools/source_date.sh" 2>"$work/err")
    status=$?
    if [ "$wanted" = fails ]; then
        if [ "$status" -ne 0 ] && [ -z "$out" ] && [ "$(wc -l <"$work/err")" -eq 1 ]; then return; fi
    elif [ "$status" -eq 0 ] && [ "$out" = "$wanted" ]; then
        return
    fi
    echo "$name: wanted $wanted, got status $status, \"$out\", error \"$(cat "$work/err")\"" >&2
    failures=$((failures + 1))
}

make_tree "$work/own"
commit_at "$work/own" 1000000000
expect "a checkout of its own" 1000000000 "$work/own"
expect "SOURCE_DATE_EPOCH first" 1234 "$work/own" SOURCE_DATE_EPOCH=1234
expect "SOURCE_DATE_EPOCH not a number" fails "$work/own" SOURCE_DATE_EPOCH=tomorrow

# git archive fills in the date file: the same time without git's history.
mkdir "$work/archive"
git -C "$work/own" archive HEAD | tar -x -C "$work/archive"
expect "an archive of the commit" 1000000000 "$work/archive"

# A copy without git, unpacked inside another repository: not its time.
mkdir -p "$work/outer"
echo other >"$work/outer/file"
commit_at "$work/outer" 1500000000
make_tree "$work/outer/vorn"
expect "a copy inside another repository" fails "$work/outer/vorn"
expect "a caller's GIT_DIR not followed" 1000000000 "$work/own" GIT_DIR="$work/outer/.git"

# A checkout owned by another user (git's "dubious ownership"): root alone
# can make one.
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
    cp -a "$work/own" "$work/theirs"
    chown -R nobody "$work/theirs"
    expect "a checkout another user owns" 1000000000 "$work/theirs"
fi

[ "$failures" -eq 0 ] || exit 1
echo "source_date.sh: every case as expected"
