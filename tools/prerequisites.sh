#!/bin/sh
# prerequisites.sh [--else TEXT] NEED...: makes sure each NEED (a program,
# or "gtest" for GoogleTest's headers) is there. Missing ones are installed
# with apt-get when running as root on a system that has it; otherwise the
# script stops with one line that names the command to run (and TEXT, the
# way around it, when given). Says nothing when all is there.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
otherwise=
if [ "${1:-}" = --else ]; then
    otherwise=" (or $2)"
    shift 2
fi

# The Debian package that brings NEED.
package_of() {
    case $1 in
        g++) echo g++ ;;
        ld) echo binutils ;;
        gtest) echo libgtest-dev ;;
        clang++) echo clang ;;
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
        mkfs.fat) command -v mkfs.fat >/dev/null 2>&1 || [ -x /usr/sbin/mkfs.fat ] || [ -x /sbin/mkfs.fat ] ;;
        bochs) command -v bochs >/dev/null 2>&1 && [ -f /usr/share/bochs/BIOS-bochs-latest ] && [ -f /usr/share/vgabios/vgabios.bin ] ;;
        *) command -v "$1" >/dev/null 2>&1 ;;
    esac
}

missing_packages() {
    for need in "$@"; do
        present "$need" || package_of "$need"
    done | tr ' ' '\n' | sort -u | tr '\n' ' ' | sed 's/ $//'
}

packages=$(missing_packages "$@")
[ -z "$packages" ] && exit 0

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
    if command -v apt-get >/dev/null 2>&1; then
        echo "Not installed, and needed: $packages. Run  sudo apt-get install -y $packages$otherwise" >&2
    else
        echo "Not installed, and needed: $packages. Install with your package manager$otherwise" >&2
    fi
    exit 1
fi

echo "== installing what is needed: apt-get install $packages"
mkdir -p "$top/build"
log="$top/build/apt-get.log"
export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2086 # one word per package
if ! { apt-get update && apt-get install -y --no-install-recommends $packages; } >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    echo "apt-get could not install $packages (the whole output is in $log)" >&2
    exit 1
fi
still=$(missing_packages "$@")
if [ -n "$still" ]; then
    echo "$still installed, but still not found (is PATH missing /usr/bin?)" >&2
    exit 1
fi
