#!/bin/bash
# Large configurations: 1,000, 10,000 and 100,000 Host sections of four
# lines each, with the host's section last, first, or none matching. The
# front end (reading the file as vorn.cfg) and OpenSSH's `ssh -G -F FILE
# HOST` (which parses and prints, never connects) run alternately in the
# same loop; medians of 5 runs each, and their ratio.
set -eu
. "$(dirname "$0")/common.sh"
command -v ssh >/dev/null || { echo "needs OpenSSH's ssh (apt-get install openssh-client)"; exit 2; }
build_preset host
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quick_backend_dir "$work/bin"

make_config() { # SECTIONS -> $work/c/vorn.cfg
    mkdir -p "$work/c"
    awk -v n="$1" 'BEGIN {
        print "CanonicalizeHostname no"
        for (i = 0; i < n; i++)
            printf "Host host%d\n    Hostname host%d.example.org\n    Port %d\n    User user%d\n", i, i, 1024 + i % 60000, i
    }' > "$work/c/vorn.cfg"
}

# Five alternating pairs of runs; prints the two medians "front_ms openssh_ms".
pair() {
    host=$1
    cd "$work/c"
    : > "$work/a"
    : > "$work/b"
    for i in 1 2 3 4 5; do
        time_ms 60 env PATH="$work/bin" "$top/build/host/ssh" "$host" >> "$work/a"
        time_ms 60 ssh -G -F vorn.cfg "$host" >> "$work/b"
    done
    cd "$top"
    echo "$(sort -n "$work/a" | sed -n 3p) $(sort -n "$work/b" | sed -n 3p)"
}

printf "%9s %-8s %14s %14s %8s\n" sections target "front end (ms)" "OpenSSH (ms)" ratio
for n in 1000 10000 100000; do
    make_config "$n"
    for target in last first none; do
        case $target in
            last) host="host$((n - 1))" ;;
            first) host=host0 ;;
            none) host=elsewhere ;;
        esac
        read -r front openssh < <(pair "$host")
        printf "%9d %-8s %14s %14s %8.2f\n" "$n" "$target" "$front" "$openssh" "$(echo "$front $openssh" | awk '{ print $1 / $2 }')"
    done
done
