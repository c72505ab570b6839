#!/bin/sh
# Prints what VORNCFG.COM's stack reserve (src/platform/dos/vorncfg_image.cpp)
# is made of, from the call graph and stack frames of its own link: a
# fresh DOS build with -fcallgraph-info=su, whose link-time optimization
# writes them for the code it made. Each call costs the callee's frame and
# a 4-byte return address. The figures: the deepest chain from main to the
# matcher's first frame, one nesting level (re_match_from, which holds
# the closure loop, and its return address), the deepest chain below a
# level, and the converter's deepest chain with its Include nesting.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
jobs=${JOBS:-$(nproc)}
levels=${LEVELS:-251} # a 250-byte Host pattern of '*': 250 closures under the first frame
includes=${INCLUDES:-16} # the converter's deepest Include nesting, as OpenSSH's

CXXFLAGS="-fstack-usage -fcallgraph-info=su" cmake --preset dos -S "$top" -B "$out/dos" >/dev/null
cmake --build "$out/dos" --target vorncfg_com -j "$jobs" >/dev/null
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

def named(name):
    return next(k for k in names if names[k] == name)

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
main = named('int main(int, char**)')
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
find "$out/dos" -name '*.ci' ! -path '*CompilerId*' -exec python3 "$out/chain.py" "$levels" "$includes" {} +
