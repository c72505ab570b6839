#!/bin/sh
# The stack of the matcher's recursion and of VORNCFG.COM, in three parts:
#  1. the frames of the recursion as the programs build it: the engine's
#     CMake targets compiled with -fstack-usage, in the host build's
#     configuration and in the DOS build's (vorn_regex as SSH.COM links it;
#     VORNCFG.COM's as its link-time optimization leaves it, from the stack
#     usage of the link). One closure nested by plain backtracking costs
#     one frame of re_match_from and its return address (4 bytes on DOS, 8
#     on the host); a closure run by the failure table nests nothing, since
#     the matcher goes on from the table's candidate in the same frame;
#  2. the same measured at run time on the host (bench/stack_depth.cpp):
#     how deep searches with 40 and 340 nested closures write into a
#     painted stack, with the failure table and with plain backtracking;
#  3. what VORNCFG.COM's stack reserve (src/platform/dos/vorncfg_image.cpp)
#     is made of, from the call graph and stack frames of its link
#     (-fcallgraph-info=su): each call costs the callee's frame and a
#     4-byte return address. The deepest chain from main to the matcher's
#     first frame, one nesting level (re_match_from, which holds the
#     closure loop, and its return address), the deepest chain below a
#     level, and the converter's deepest chain with its Include nesting.
# LEVELS (251: a 250-byte Host pattern of '*', 250 closures under the first
# frame) and INCLUDES (8, the converter's deepest Include nesting) size the
# figures of part 3. Fresh builds in a temporary folder: no frame of a
# source the target no longer has.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
jobs=${JOBS:-$(nproc)}
levels=${LEVELS:-251}
includes=${INCLUDES:-16} # the converter's deepest Include nesting, as OpenSSH's

# frames LABEL RET DIR TARGET [NAME]: the recursion's frames in TARGET's
# objects, or in the files NAME at the top of DIR (the link's own).
frames() {
    label=$1
    ret=$2
    cmake --build "$3" --target "$4" -j "$jobs" >/dev/null
    if [ $# -gt 4 ]; then
        set -- "$3" -maxdepth 1 -name "$5"
    else
        set -- "$3/CMakeFiles/$4.dir" -name '*.su'
    fi
    find "$@" -exec cat {} + | awk -F'\t' -v label="$label" -v ret="$ret" '
        /re_match_from|match_closure/ { n = split($1, part, ":"); printf "  %-12s %-48s %4d bytes (%s)\n", label, part[n], $2, $3 }
        /re_match_from/ { level = $2 + ret }
        END { printf "  %-12s one nesting level: %d bytes (the re_match_from frame and its return address)\n", label, level }'
}

# The flags of the host preset and of the DOS toolchain, the stack usage
# (and on DOS the call graph) added.
CXXFLAGS=-fstack-usage cmake -S "$top" -B "$out/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_TESTS=OFF \
    -DVORN_BENCH=ON >/dev/null
CXXFLAGS="-fstack-usage -fcallgraph-info=su" cmake --preset dos -S "$top" -B "$out/dos" >/dev/null
# VORNCFG.COM's call graph: the files its own build writes, before other
# targets of the DOS build add theirs.
cmake --build "$out/dos" --target vorncfg_com -j "$jobs" >/dev/null
find "$out/dos" -name '*.ci' ! -path '*CompilerId*' >"$out/vorncfg.ci"

echo "The frames of the matcher's recursion:"
frames "host" 8 "$out/host" vorn_regex
frames "SSH.COM" 4 "$out/dos" vorn_regex
frames "VORNCFG.COM" 4 "$out/dos" vorncfg_com 'VORNCFG.COM.elf.ltrans*.su'

echo "Measured at run time on the host:"
cmake --build "$out/host" --target stack_depth -j "$jobs" >/dev/null
"$out/host/stack_depth" | sed 's/^/  /'

echo "VORNCFG.COM's stack reserve in parts:"
cat >"$out/chain.py" <<'PY'
import re, sys
levels, includes = int(sys.argv[1]), int(sys.argv[2])
frames, names, calls = {}, {}, {}
for path in sys.argv[3:]:
    for line in open(path):
        m = re.match(r'node: \{ title: "([^"]*)" label: "([^"]*)"', line)
        if m:
            key, label = m.group(1).split(':')[-1], m.group(2)
            size = re.search(r'(\d+) bytes', label)
            if size or key not in frames:
                frames[key] = int(size.group(1)) if size else 0
                names[key] = label.split('\\n')[0]
        m = re.match(r'edge: \{ sourcename: "([^"]*)" targetname: "([^"]*)"', line)
        if m:
            calls.setdefault(m.group(1).split(':')[-1], set()).add(m.group(2).split(':')[-1])

def cost(key):
    return frames.get(key, 0) + 4

def named(*spellings):
    return next(k for k in names if names[k] in spellings)

def deepest(key, goal=None, skip=(), path=()):
    """The costliest chain from key (to goal, when given) without repeating a function."""
    path = path + (key,)
    if key == goal:
        return cost(key), path
    best = None if goal else (cost(key), path)
    for callee in calls.get(key, ()):
        if callee in path or callee in skip:
            continue
        found = deepest(callee, goal, skip, path)
        if found and (best is None or found[0] + cost(key) > best[0]):
            best = (found[0] + cost(key), found[1])
    return best

def show(label, found):
    print("  %-40s %5d bytes: %s" % (label, found[0], " > ".join(names.get(k, k) for k in found[1])))

matcher = named('re_match_from')
main = named('int main(int, char**)', 'main')  # the latter once main is optimized at link time
above = deepest(main, matcher)
level = cost(matcher)
below = deepest(matcher, skip=(matcher,))
below = (below[0] - level, below[1])
show("main to the matcher's first frame", above)
print("  %-40s %5d bytes" % ("one nesting level", level))
show("below the deepest level", below)
explainer = above[0] + (levels - 1) * level + below[0]
print("  %-40s %5d bytes (%d levels)" % ("explainer, deepest", explainer, levels))
cycle = cost(named('convert_file')) + cost(named('convert_include'))
converter = deepest(main)  # one pass through the Include cycle at most
print("  %-40s %5d bytes (%d Include levels of %d bytes in it)" % ("converter, deepest", converter[0] + includes * cycle, includes, cycle))
PY
tr '\n' '\0' <"$out/vorncfg.ci" | xargs -0 python3 "$out/chain.py" "$levels" "$includes"
