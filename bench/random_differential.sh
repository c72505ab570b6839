#!/bin/sh
# random_differential.sh [SEED [FILES]]: the random differential against
# OpenSSH's ssh -G (tests/convert/random/) for FILES generated files of
# SEED (the test's fixed seed and count unless given; SEED "clock" takes
# one from the time). Prints its figures: files, (file, host) pairs equal,
# warned and silent for the converter, the lint's Host-line verdicts and
# contradicted claims, clean conversions the lint warns of, and then how
# many findings of each kind (first ones shrunk with
# VORN_RANDOM_SHRINK=RUNS; 0 here, to be quick). Status 0 whatever it found.
set -eu
. "$(dirname "$0")/common.sh"
command -v ssh >/dev/null || { echo "needs OpenSSH's ssh (apt-get install openssh-client)"; exit 2; }
build_preset host
export VORN_RANDOM_SHRINK="${VORN_RANDOM_SHRINK:-0}"
[ $# -ge 1 ] && export VORN_RANDOM_SEED="$1"
[ $# -ge 2 ] && export VORN_RANDOM_FILES="$2"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$top/build/host/tests/convert_random_tests" >"$log" 2>&1 || true
# The figures (printed twice when the test fails: once, here) and the
# count of each kind of finding.
awk '/^random differential, seed/ { if (seen++) exit } seen && /^(random|  lint|  conversions)/' "$log"
grep -E '^[0-9]+ x ' "$log" | sort -t' ' -k1,1nr || true
