#!/bin/sh
# Prints the sizes of SSH.COM and VORNCFG.COM, then what VORNCFG.COM's
# image is made of: its code, its read-only data and its data (from the
# link map), its largest functions and tables (from the linked ELF file),
# and its longest texts. Builds the DOS programs first (make dos) unless
# NO_BUILD=1; BUILD names another DOS build directory, TOP (20) how many
# functions and texts are listed.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$("$top/tools/dos_build_dir.sh")}
count=${TOP:-20}
[ "${NO_BUILD:-0}" = 1 ] || make -C "$top" --no-print-directory dos JOBS="${JOBS:-3}" >/dev/null
for program in SSH VORNCFG; do
    printf '%-12s %6d bytes\n' "$program.COM" "$(wc -c <"$build/$program.COM")"
done

echo "VORNCFG.COM by kind of section (the link map):"
python3 - "$build/VORNCFG.COM.map" <<'PY'
import re, sys
# A section of an input file: its name, then (on the same line or the
# next, when the name is long) its address and size. Those at address 0
# were dropped by the link.
totals = {}
lines = open(sys.argv[1]).read().split("\n")
for i, line in enumerate(lines):
    named = re.match(r"^ \.(text|rodata|data)(\S*)(.*)$", line)
    if not named:
        continue
    rest = named.group(3) if named.group(3).strip() else (lines[i + 1] if i + 1 < len(lines) else "")
    numbers = re.match(r"^\s+(0x[0-9a-f]+)\s+(0x[0-9a-f]+)", rest)
    if numbers and int(numbers.group(1), 16) != 0:
        totals[named.group(1)] = totals.get(named.group(1), 0) + int(numbers.group(2), 16)
names = {"text": "code", "rodata": "read-only data (texts, tables)", "data": "data"}
for kind in ("text", "rodata", "data"):
    print("  %-32s %6d bytes" % (names[kind], totals.get(kind, 0)))
PY

echo "VORNCFG.COM's $count largest functions and tables (nm):"
nm --size-sort -S -C "$build/VORNCFG.COM.elf" | awk '$3 ~ /^[tTrRdD]$/' | tail -n "$count" |
    while read -r _ size _ name; do
        printf '  %6d  %s\n' "$((0x$size))" "$name"
    done

echo "VORNCFG.COM's packed texts (nm):"
nm -S -C "$build/VORNCFG.COM.elf" | awk '
    NF >= 4 { size = 0; for (i = 1; i <= length($2); i++) size = size * 16 + index("0123456789abcdef", substr($2, i, 1)) - 1 }
    NF >= 4 && $NF ~ /_BYTES$/ { texts += size; count++ }
    NF >= 4 && $4 == "PACKED_WORDS" { words = size }
    NF >= 4 && $4 ~ /^(next_byte|read_part|put_packed|packed_word)\(/ { sub(/^[^ ]+ [^ ]+ [^ ]+ /, ""); printf "  %6d  %s (decoder)\n", size, $0 }
    END { printf "  %6d  bytes in %d packed texts\n  %6d  bytes of dictionary (PACKED_WORDS)\n", texts, count, words }'

echo "VORNCFG.COM's $count longest texts (strings -n 6):"
strings -n 6 "$build/VORNCFG.COM" | awk '{ printf "%6d  %s\n", length($0) + 1, $0 }' | sort -rn |
    head -n "$count" | cut -c1-100 | sed 's/^/  /'
strings -n 6 "$build/VORNCFG.COM" | awk '{ n += length($0) + 1 } END { printf "  %6d  bytes in all texts of 6 bytes or more\n", n }'
