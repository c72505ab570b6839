#!/bin/sh
# com_ld_room_test.sh: src/platform/dos/com.ld refuses to link a program
# whose image, .bss, stack reserve and least heap (2 KB) would not fit the
# 64 KB segment (at most FFF0h bytes, PSP included), with the 20 KB
# reserve or one the program sets (__program_stack_reserve), and links
# one that just fits.
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case NAME EXPECTED BSS [RESERVE]: a program of a 1-byte image and BSS
# bytes of .bss (2-byte aligned), linked by com.ld; EXPECTED is link or refuse.
case_() {
    reserve=
    [ -n "${4:-}" ] && reserve=".globl __program_stack_reserve
.set __program_stack_reserve, $4"
    printf '.code16\n.section .text.entry,"ax"\n.globl _start\n_start: ret\n.bss\n.space %s\n%s\n' "$3" "$reserve" >"$work/t.s"
    as --32 "$work/t.s" -o "$work/t.o" || exit 1
    if output=$(ld -m elf_i386 --no-warn-rwx-segments -T "$top/src/platform/dos/com.ld" "$work/t.o" -o "$work/t.elf" 2>&1)
    then result=link; else result=refuse; fi
    if [ "$result" != "$2" ]; then
        echo "FAILED: $1: com.ld should $2, it did $result: $output"
        failures=$((failures + 1))
    elif [ "$result" = refuse ] && ! printf '%s' "$output" | grep -q 'too little room for heap and stack'; then
        echo "FAILED: $1: refused without its message: $output"
        failures=$((failures + 1))
    fi
}

# 100h (PSP) + 1 byte of image, aligned to 2: .bss starts at 102h, so
# __memory_needed = 102h + BSS + reserve + 800h.
fits_20k=$((0xFFF0 - 0x102 - 20 * 1024 - 2048))
fits_10k=$((0xFFF0 - 0x102 - 10752 - 2048))
#     name                                  must   bss                reserve
case_ "20 KB reserve, just fits"            link   "$fits_20k"
case_ "20 KB reserve, 2 bytes too many"     refuse "$((fits_20k + 2))"
case_ "own reserve, just fits"              link   "$fits_10k"        10752
case_ "own reserve, 2 bytes too many"       refuse "$((fits_10k + 2))" 10752
case_ "own reserve, what 20 KB refuses"     link   "$((fits_20k + 2))" 10752

[ "$failures" -eq 0 ] || exit 1
echo "com.ld: all cases as expected"
