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
