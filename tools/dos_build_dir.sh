#!/bin/sh
# Prints the DOS build directory: the host build's VORN_DOS_BUILD_DIR (the
# one the DOSBox tests use), or build/dos before the host build exists.
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$(sed -n 's/^VORN_DOS_BUILD_DIR:[A-Z]*=//p' "$top/build/host/CMakeCache.txt" 2>/dev/null)
echo "${dir:-$top/build/dos}"
