#!/bin/sh
# prerequisites.sh NEED... [--else TEXT NEED...]: makes sure each NEED (a
# program, "gtest" for GoogleTest's headers, "libfuzzer" for clang's
# libFuzzer) is there. Whatever is missing is installed in one apt-get
# call, said in one line on standard error, when running as root on a
# system that has apt-get; otherwise the script stops with one line that
# names the command to run, and TEXT (the way around them) when all that
# is missing comes after --else. Says nothing when all is there.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
needs=
optional=
otherwise=
while [ $# -gt 0 ]; do
    if [ "$1" = --else ]; then
        otherwise=$2
        shift 2
        optional="$optional $*"
        break
    fi
    needs="$needs $1"
    shift
done

# The major version of clang++, or Debian 12's (14) before it is there.
clang_version() {
    version=$(clang++ --version 2>/dev/null | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
    echo "${version:-14}"
}

# The Debian package that brings NEED.
package_of() {
    case $1 in
        g++) echo g++ ;;
        ld) echo binutils ;;
        gtest) echo libgtest-dev ;;
        clang++) echo clang ;;
        libfuzzer) echo "libclang-rt-$(clang_version)-dev" ;;
        ninja) echo ninja-build ;;
        mcopy | mformat) echo mtools ;;
        mkfs.fat) echo dosfstools ;;
        bochs) echo bochs bochsbios vgabios ;;
        qemu-system-i386) echo qemu-system-x86 ;;
        ssh) echo openssh-client ;;
        *) echo "$1" ;;
    esac
}

present() {
    case $1 in
        gtest) [ -f /usr/include/gtest/gtest.h ] || [ -f /usr/local/include/gtest/gtest.h ] ;;
        libfuzzer)
            # clang links a fuzzer only with its runtime library installed.
            command -v clang++ >/dev/null 2>&1 &&
                echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
                clang++ -fsanitize=fuzzer -x c++ - -o /dev/null >/dev/null 2>&1 ;;
        mkfs.fat) command -v mkfs.fat >/dev/null 2>&1 || [ -x /usr/sbin/mkfs.fat ] || [ -x /sbin/mkfs.fat ] ;;
        bochs) command -v bochs >/dev/null 2>&1 && [ -f /usr/share/bochs/BIOS-bochs-latest ] && [ -f /usr/share/vgabios/vgabios.bin ] ;;
        *) command -v "$1" >/dev/null 2>&1 ;;
    esac
}

# The packages of the missing NEEDs among $@, on one line.
missing_packages() {
    for need in "$@"; do
        present "$need" || package_of "$need"
    done | tr ' ' '\n' | sort -u | tr '\n' ' ' | sed 's/ $//'
}

# shellcheck disable=SC2086 # one word per need
packages=$(missing_packages $needs $optional)
[ -z "$packages" ] && exit 0

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
    # shellcheck disable=SC2086
    around=$([ -n "$otherwise" ] && [ -z "$(missing_packages $needs)" ] && echo " (or $otherwise)" || true)
    if command -v apt-get >/dev/null 2>&1; then
        echo "Not installed, and needed: $packages. As root: apt-get install -y $packages$around" >&2
    else
        echo "Not installed, and needed: $packages. Install them with your package manager$around" >&2
    fi
    exit 1
fi

echo "== installing what is needed: apt-get install -y $packages" >&2
mkdir -p "$top/build"
log="$top/build/apt-get.log"
export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2086 # one word per package
if ! { apt-get update && apt-get install -y --no-install-recommends $packages; } >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    echo "apt-get could not install $packages (the whole output is in $log)" >&2
    exit 1
fi
# shellcheck disable=SC2086
still=$(missing_packages $needs $optional)
if [ -n "$still" ]; then
    echo "$still installed, but still not found (is PATH missing /usr/bin?)" >&2
    exit 1
fi
