#!/bin/bash
# vorncfg --convert against OpenSSH's `ssh -G -F FILE HOST` (which parses
# the same file and prints, never connects), side by side on two files:
#   sections: SECTIONS (100,000) sections "Host web<i> web<i>.lan" with
#             HostName, Port, User and IdentityFile;
#   hosts:    HOSTS (1,000,000) sections "Host h<i>" with HostName and User.
# The host asked of ssh -G matches no section, so it reads every line.
# Prints per file: instructions per section by callgrind (a run on an
# empty file subtracted; only for files of at most 200,000 sections, as
# callgrind is slow), the wall-time medians of RUNS (default 11) alternating
# pairs and their ratio, and the peak resident memory of one run of each.
set -eu
. "$(dirname "$0")/common.sh"
command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)"; exit 2; }
command -v ssh >/dev/null || { echo "needs OpenSSH's ssh (apt-get install openssh-client)"; exit 2; }
sections=${SECTIONS:-100000}
hosts=${HOSTS:-1000000}
runs=${RUNS:-11}
build_preset host
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
vorncfg=${VORNCFG:-$top/build/host/vorncfg} # VORNCFG=PATH: another build of it
ssh=$(command -v ssh)

make_file() { # SHAPE COUNT -> $work/SHAPE.conf
    awk -v n="$2" -v shape="$1" 'BEGIN {
        for (i = 0; i < n; i++)
            if (shape == "sections")
                printf "Host web%d web%d.lan\n    HostName 10.%d.%d.%d\n    Port %d\n    User user%d\n    IdentityFile ~/.ssh/id_%d\n",
                    i, i, i / 65536 % 256, i / 256 % 256, i % 256, 1024 + i % 60000, i, i
            else
                printf "Host h%d\n    HostName h%d.example.org\n    User u%d\n", i, i, i
    }' > "$work/$1.conf"
}

# instructions COMMAND...: callgrind's total for one run in $work.
instructions() {
    (cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null) |
        awk '/Collected/ { print $NF }'
}

# peak_kb COMMAND...: the largest resident set of one run, in KB.
peak_kb() {
    (cd "$work" && /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1)
}

: > "$work/empty.conf"
printf "%-9s %9s %16s %16s %12s %12s %7s %14s %14s\n" file sections "convert (i/sec)" "ssh -G (i/sec)" \
    "convert (ms)" "ssh -G (ms)" ratio "convert (KB)" "ssh -G (KB)"
for run in sections:$sections hosts:$hosts; do
    shape=${run%%:*}
    count=${run#*:}
    make_file "$shape" "$count"
    c_instr=- o_instr=-
    if [ "$count" -le 200000 ]; then
        c_instr=$(( ($(instructions "$vorncfg" --convert "$shape.conf") - $(instructions "$vorncfg" --convert empty.conf)) / count ))
        o_instr=$(( ($(instructions "$ssh" -G -F "$shape.conf" elsewhere) - $(instructions "$ssh" -G -F empty.conf elsewhere)) / count ))
    fi
    read -r c_ms o_ms ratio < <(python3 "$top/bench/pairs.py" "$runs" "$work" \
        -- "$vorncfg" --convert "$shape.conf" -- "$ssh" -G -F "$shape.conf" elsewhere)
    printf "%-9s %9d %16s %16s %12s %12s %7s %14s %14s\n" "$shape" "$count" "$c_instr" "$o_instr" "$c_ms" "$o_ms" \
        "$ratio" "$(peak_kb "$vorncfg" --convert "$shape.conf")" "$(peak_kb "$ssh" -G -F "$shape.conf" elsewhere)"
done
