#!/bin/sh
# check_cpu_entry.sh IMAGE.COM... : fails when a DOS program could run an
# instruction an 8086 does not have before its processor test lets it go on.
#
# From the entry point (offset 100h) it follows every path the code can
# take, one instruction at a time as `objdump -m i8086` decodes the flat
# image: jumps and calls are followed, conditional ones both ways. A path
# ends at a return, at INT 20h, or at the start-up code behind the test
# (the symbol dos_start_up of IMAGE.COM.elf, the linker's ELF output);
# some path must reach it and some path must end before it (the exit for
# a processor before the 386). An instruction needs more than an 8086 when its
# opcode is 0Fh (286 and later), 60h-6Fh (186 and later, and the 386's
# FS, GS, operand and address size prefixes), C0h, C1h, C8h, C9h (186),
# D6h, F1h (undocumented), D8h-DFh (a coprocessor), or when it moves to or
# from a segment register the 8086 does not have (FS, GS).
# Exit status 77 (skipped) when an image is not built.
tab=$(printf '\t')

# The first instruction at ADDRESS of IMAGE, as objdump prints it.
instruction_at() {
    objdump -D -b binary -m i8086 --adjust-vma=0x100 --insn-width=16 \
        --start-address=$(($2)) --stop-address=$(($2 + 16)) "$1" | grep -m 1 -E '^ *[0-9a-f]+:'
}

# What an objdump line means here: LENGTH, STEP (end, fall, jump or
# branch), TARGET and PROBLEM, tab-separated, "-" for none.
judge() {
    awk -F '\t' '
        function hex(text) { return (index("0123456789abcdef", substr(text, 1, 1)) - 1) * 16 + index("0123456789abcdef", substr(text, 2, 1)) - 1 }
        {
            n = split($2, byte, " ")
            i = 1
            while (i < n && byte[i] ~ /^(26|2e|36|3e|f0|f2|f3)$/) i++
            op = hex(byte[i])
            problem = "-"
            if (op == 15 || (op >= 96 && op <= 111) || op == 192 || op == 193 || op == 200 || op == 201 ||
                op == 214 || op == 241 || (op >= 216 && op <= 223))
                problem = "not an 8086 instruction"
            else if ((op == 140 || op == 142) && int(hex(byte[i + 1]) / 8) % 8 >= 4)
                problem = "a segment register the 8086 does not have"
            split($3, word, " ")
            if (word[1] == "(bad)")
                problem = "no instruction"
            step = "fall"
            target = "-"
            if (word[1] ~ /^(ret|retw|lret|lretw|iret|iretw)$/ || $3 ~ /^int +\$0x20 *$/)
                step = "end"
            else if (word[1] ~ /^(jmp|call|callw|ljmp|lcall|loop|loope|loopne|jcxz)$|^j/) {
                target = word[2]
                step = (word[1] == "jmp" ? "jump" : "branch")
                if (target !~ /^0x[0-9a-f]+$/ && problem == "-")
                    problem = "a jump this check cannot follow"
            }
            printf "%d\t%s\t%s\t%s\n", n, step, target, problem
        }'
}

# Follows every path of IMAGE from 100h to START_UP; prints what it found.
check_image() {
    image=$1
    start_up=$2
    todo=0x100
    seen=" "
    reached=no
    ended=no
    count=0
    while [ -n "$todo" ]; do
        address=${todo%% *}
        todo=${todo#"$address"}
        todo=${todo# }
        while :; do
            if [ $((address)) -eq $((start_up)) ]; then
                reached=yes
                break
            fi
            case "$seen" in *" $((address)) "*) break ;; esac
            seen="$seen$((address)) "
            line=$(instruction_at "$image" "$address")
            IFS=$tab read -r length step target problem <<VERDICT
$(printf '%s\n' "$line" | judge)
VERDICT
            count=$((count + 1))
            if [ "$problem" != "-" ]; then
                echo "$image: before the processor test's branch: $problem:"
                echo "$line"
                return 1
            fi
            case "$step" in
                end) ended=yes; break ;;
                jump) address=$target ;;
                branch) todo="${todo:+$todo }$target" address=$((address + length)) ;;
                *) address=$((address + length)) ;;
            esac
        done
    done
    if [ "$reached" = no ]; then
        echo "$image: no path from the entry reaches dos_start_up ($start_up): no processor test found"
        return 1
    fi
    if [ "$ended" = no ]; then
        echo "$image: every path from the entry goes on to dos_start_up ($start_up): no processor test found"
        return 1
    fi
    echo "$image: $count instructions from the entry to the processor test's branch, all 8086 code"
}

status=0
for image in "$@"; do
    if [ ! -f "$image" ] || [ ! -f "$image.elf" ]; then
        echo "$image (and $image.elf) not built: make dos"
        exit 77
    fi
    start_up=$(nm "$image.elf" | awk '$3 == "dos_start_up" { print "0x" $1 }')
    if [ -z "$start_up" ]; then
        echo "$image: no dos_start_up in $image.elf: where does the 386 code begin?"
        status=1
    elif ! check_image "$image" "$start_up"; then
        status=1
    fi
done
exit $status
