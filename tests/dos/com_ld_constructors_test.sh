#!/bin/sh
# com_ld_constructors_test.sh: a DOS program runs no static constructors,
# so a table that one would fill stays empty there while every host test
# passes. src/platform/dos/com.ld fails the link of any program that has
# one, as SSH.COM is linked (ld, --gc-sections) and as VORNCFG.COM is
# (g++ with link-time optimization): here a table filled at start-up by a
# function of another file refuses to link both ways, with its message,
# and the same table built at compile time links.
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
flags="-m16 -march=i386 -ffreestanding -nostdlib -fno-exceptions -fno-rtti -fno-pic -mregparm=3
 -fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-stack-protector -ffunction-sections
 -fdata-sections -O2"

cat >"$work/value.cpp" <<'CPP'
int table_value(int i) { return i * 3; }
CPP
# A table filled by a constructor the compiler cannot fold away: its
# values come from another file.
cat >"$work/filled.cpp" <<'CPP'
int table_value(int i);
struct table { int of[4]; table() { for (int i = 0; i < 4; ++i) of[i] = table_value(i); } };
table the_table;
extern "C" int _start() { return the_table.of[2]; }
CPP
cat >"$work/constant.cpp" <<'CPP'
struct table { int of[4]; };
constexpr table make_table() { table t{}; for (int i = 0; i < 4; ++i) t.of[i] = i * 3; return t; }
constexpr table the_table = make_table();
extern "C" int _start(int i) { return the_table.of[i & 3]; }
CPP

# check NAME EXPECTED SOURCES...: compiles and links SOURCES both ways;
# EXPECTED is link or refuse.
check() {
    name=$1
    expected=$2
    shift 2
    objects=
    for source; do
        g++ $flags -c "$work/$source" -o "$work/$source.o" || exit 1
        g++ $flags -flto -c "$work/$source" -o "$work/$source.lto.o" || exit 1
        objects="$objects $work/$source"
    done
    for way in ld lto; do
        if [ $way = ld ]; then
            output=$(ld -m elf_i386 -T "$top/src/platform/dos/com.ld" --gc-sections --no-warn-rwx-segments \
                $(for o in $objects; do echo "$o.o"; done) -o "$work/t.elf" 2>&1)
        else
            output=$(g++ $flags -flto -no-pie -static -Wl,--build-id=none -Wl,-m,elf_i386 \
                -T "$top/src/platform/dos/com.ld" -Wl,--gc-sections -Wl,--no-warn-rwx-segments \
                $(for o in $objects; do echo "$o.lto.o"; done) -o "$work/t.elf" 2>&1)
        fi
        if [ $? -eq 0 ]; then result=link; else result=refuse; fi
        if [ "$result" != "$expected" ]; then
            echo "FAILED: $name ($way): com.ld should $expected, it did $result: $output"
            failures=$((failures + 1))
        elif [ "$result" = refuse ] && ! printf '%s' "$output" | grep -q 'static constructors would never run'; then
            echo "FAILED: $name ($way): refused without its message: $output"
            failures=$((failures + 1))
        fi
    done
}

check "a table filled by a static constructor" refuse filled.cpp value.cpp
check "the table built at compile time" link constant.cpp
[ $failures -eq 0 ] && echo "com.ld and static constructors: all cases passed"
exit $failures
