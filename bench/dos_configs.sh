# The configurations the DOS benchmarks read, written with CR LF line ends
# as DOS editors write them.
crlf() { sed 's/$/\r/'; }
sections() { # literal Host sections
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++)
        printf "Host host%d\n    Hostname host%d.example.org\n    Port %d\n    User user%d\n", i, i, 1024 + i, i }'
}
wildcard_60k() { # wildcard sections up to 60 KB
    awk 'BEGIN { for (i = 0; size < 60000; i++) {
        if (i % 2 == 0) line = sprintf("Host web-%d-*\n    HostName web%d.example.org\n", i, i)
        else line = sprintf("Host db?-%d\n    HostName db%d.example.org\n", i, i)
        line = line sprintf("    Port %d\n    User user%d\n", 1024 + i, i)
        if (size + length(line) + 4 * 2 > 60000) break
        size += length(line) + 4 * 2; printf "%s", line } }'
}

dos_config_cases=${CASES:-"none 20 1000 60k"} # CASES="1000 60k" measures those alone

# write_dos_config CASE FILE: writes the configuration CASE (one of
# $dos_config_cases) to FILE, or removes FILE for "none"; prints its label.
write_dos_config() {
    rm -f "$2"
    case $1 in
        none) echo "no configuration" ;;
        20) sections 20 | crlf > "$2"; echo "20 sections" ;;
        1000) sections 1000 | crlf > "$2"; echo "1,000 sections" ;;
        60k) wildcard_60k | crlf > "$2"; echo "60 KB file" ;;
    esac
}

# file_bytes FILE: its size, 0 when there is none.
file_bytes() {
    if [ -f "$1" ]; then wc -c < "$1"; else echo 0; fi
}
