#!/bin/sh
# check_cpu_entry_test.sh: tests/checks/check_cpu_entry.sh against small images
# made here, one per case: the bytes from offset 100h, where the start-up
# code (dos_start_up) begins, and whether the check must pass. Each image
# enters with a short jump over one byte, as the programs jump over the
# launch stub.
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case NAME EXPECTED START_UP HEX: EXPECTED is pass or fail.
case_() {
    printf '%s' "$4" | sed 's/ //g; s/../\\x&/g' | xargs -0 printf > "$work/T.COM"
    objcopy -I binary -O elf32-i386 -B i386 --add-symbol "dos_start_up=$3" "$work/T.COM" "$work/T.COM.elf"
    if output=$("$top/tests/checks/check_cpu_entry.sh" "$work/T.COM"); then result=pass; else result=fail; fi
    if [ "$result" != "$2" ]; then
        echo "FAILED: $1: the check should $2, it did $result:"
        echo "$output"
        failures=$((failures + 1))
    fi
}

#     name                              must start_up bytes (100h: jmp +1; 102h: skipped)
case_ "8086 test, 386 start-up"         pass 0x109 "eb01 90  9c 58  7502  cd20  66 0f b7 e4"
case_ "operand size prefix"             fail 0x109 "eb01 90  66 58  7502  cd20  66 0f b7 e4"
case_ "shift by a count (186)"          fail 0x10a "eb01 90  c1 e0 04  7502  cd20  66 0f b7 e4"
case_ "FS (386)"                        fail 0x109 "eb01 90  8e e0  7502  cd20  66 0f b7 e4"
case_ "386 code on the refusal path"    fail 0x10c "eb01 90  9c 58  7505  66 31 c0  cd20  66 0f b7 e4"
case_ "no path ends: no test"           fail 0x107 "eb01 90  9c 58  eb00  66 0f b7 e4"
case_ "no path reaches the start-up"    fail 0x109 "eb01 90  9c 58  9090  cd20  66 0f b7 e4"
case_ "8086 subroutine"                 pass 0x10d "eb01 90  e8 04 00  7505  cd20  90  c3 90  66 0f b7 e4"
case_ "386 return in a subroutine"      fail 0x10d "eb01 90  e8 04 00  7505  cd20  90  66 c3  66 0f b7 e4"
case_ "no instruction at all"           fail 0x109 "eb01 90  fe f8  7502  cd20  66 0f b7 e4"
case_ "indirect jump"                   fail 0x109 "eb01 90  ff e0  7502  cd20  66 0f b7 e4"

[ "$failures" -eq 0 ] && echo "check_cpu_entry.sh: every case as expected"
exit $((failures > 0))
