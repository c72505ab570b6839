#!/bin/sh
# configure.sh DIR PRESET [CMAKE_ARGS...]: configures the build directory DIR
# with the CMake preset PRESET (cmake --preset PRESET -B DIR CMAKE_ARGS).
# The presets build with Ninja, which it installs when missing (see
# prerequisites.sh). A DIR that an older tree configured with another
# generator (Unix Makefiles) is configured afresh, with one line on
# standard error, instead of stopping CMake with "Does not match the
# generator used previously"; its objects are rebuilt.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
preset=$2
shift 2
"$top/tools/prerequisites.sh" ninja
fresh=
cache="$dir/CMakeCache.txt"
if [ -f "$cache" ]; then
    generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
    if [ "$generator" != Ninja ]; then
        echo "== $dir was configured for ${generator:-another generator}: configuring it afresh for Ninja" >&2
        fresh=--fresh
    fi
fi
cd "$top"
exec cmake --preset "$preset" -B "$dir" $fresh "$@"
