#!/bin/sh
# Fails when a core file includes anything but <cstdint>, <cstddef> or the
# project's own headers: the core must also compile freestanding for DOS.
top=${1:-.}
bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' \
        "$top/src/launcher" "$top/src/config" "$top/src/regex" "$top/src/common" 2>/dev/null |
      grep -vE '<(cstdint|cstddef)>')
if [ -n "$bad" ]; then
    echo "core files include hosted headers:"
    echo "$bad"
    exit 1
fi
echo "core includes only <cstdint>, <cstddef> and its own headers"
