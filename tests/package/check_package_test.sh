#!/bin/sh
# check_package_test.sh DOS_BUILD OUT: tests/package/check_dos_package.sh must
# refuse a package that is not what it should be. Each case spoils a copy
# of the package in OUT/vorn-VERSION in one way and expects the check to
# fail with a message that names the fault. Exits 77 (skipped) when there
# is no package (make dos-package makes it).
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
version=$(cat "$build/VERSION")
package="$2/vorn-$version"
[ -f "$package/VORN.ZIP" ] && [ -f "$package/VORN.IMA" ] || { echo "no package in $package" >&2; exit 77; }
package=$(cd "$package" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# spoiled NAME EXPECTED COMMAND...: runs COMMAND in a fresh copy of the
# package folder, then the check, which must fail and print EXPECTED.
spoiled() {
    name=$1 expected=$2
    shift 2
    rm -rf "$work/out" && mkdir -p "$work/out" && cp -r "$package" "$work/out/"
    (cd "$work/out/vorn-$version" && "$@") >"$work/spoil.log" 2>&1 || { echo "$name: could not spoil: $(cat "$work/spoil.log")" >&2; failures=$((failures + 1)); return; }
    if "$top/tests/package/check_dos_package.sh" "$build" "$work/out" >"$work/check.log" 2>&1; then
        echo "$name: the check passed a spoiled package" >&2
        failures=$((failures + 1))
    elif ! grep -qF "$expected" "$work/check.log"; then
        echo "$name: the check failed without saying '$expected':" >&2
        cat "$work/check.log" >&2
        failures=$((failures + 1))
    fi
}

# rezip EDIT FLAGS...: VORN.ZIP unpacked, EDIT run in the tree, and packed
# again in the listed order, with FLAGS in place of tools/dos_package.sh's.
rezip() {
    edit=$1
    shift
    mkdir tree && (cd tree && unzip -q ../VORN.ZIP && "$edit")
    rm VORN.ZIP
    # shellcheck disable=SC2046 # one word per member
    (cd tree && TZ=UTC0 zip -q "$@" ../VORN.ZIP $(unzip -Z1 "$package/VORN.ZIP"))
}
unchanged() { :; }
lsm_version() { sed -i 's/^Version:.*/Version:        0.9\r/' APPINFO/VORN.LSM; }
lf_only() { sed -i 's/\r$//' DOC/VORN/README.TXT; }
now() { touch BIN/SSH.COM; }

spoiled "a member dropped" "VORN.ZIP holds" zip -q -d VORN.ZIP DOC/VORN/VORN.CFG
spoiled "stored, not deflated" "is not deflated" rezip unchanged -X -k -0
spoiled "Unix extra fields" "extra fields" rezip unchanged -k -9
spoiled "made by Unix" "is not marked as made by DOS" rezip unchanged -X -9
spoiled "a member of today" "not the release time" rezip now -X -k -9
spoiled "another version in the LSM" "does not give the version $version" rezip lsm_version -X -k -9
spoiled "LF line ends" "README.TXT does not end every line with CR LF" rezip lf_only -X -k -9
spoiled "a file missing from the image" "VORN.IMA holds" mdel -i VORN.IMA ::DOC/VORN/VORN.CFG
spoiled "a truncated image" "not a 1.44 MB floppy image" truncate -s 737280 VORN.IMA

[ "$failures" -eq 0 ]
