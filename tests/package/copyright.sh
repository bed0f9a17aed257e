#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# copyright.sh SOURCE_DIR
# debian/copyright is right for every file of the tree that git knows: the
# last Files paragraph that matches a file gives it the licence the file's
# own SPDX line names, and each paragraph's patterns match some file.
set -euo pipefail
source=$1
source "$(dirname "$0")/../support/checks.sh"
need_tools git
cd "$source"

# One line per Files paragraph: its patterns, a tab, its licence.
paragraphs=$(awk '
    function flush() { if (files != "") print files "\t" licence; files = ""; licence = ""; within = 0 }
    /^$/ { flush(); next }
    /^Files:/ { files = substr($0, 8); within = 1; next }
    /^ / && within { files = files $0; next }
    { within = 0 }
    /^License:/ { licence = $2 }
    END { flush() }' debian/copyright)
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard)

set -f # the patterns are matched against the names, never expanded
while IFS=$'\t' read -r patterns licence; do
    for pattern in $patterns; do
        used=false
        for file in "${files[@]}"; do
            [[ $file == $pattern ]] && { used=true; break; }
        done
        $used || fail "the pattern $pattern of debian/copyright matches no file"
    done
done <<<"$paragraphs"

for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    spdx=$(sed -n 's/.*SPDX-License-Identifier: \([A-Za-z0-9.+-]*\).*/\1/p' "$file" | head -n 1)
    [ -n "$spdx" ] || continue
    given=
    while IFS=$'\t' read -r patterns licence; do
        for pattern in $patterns; do
            [[ $file == $pattern ]] && given=$licence
        done
    done <<<"$paragraphs"
    [ "$given" = "$spdx" ] || fail "$file is under $spdx, debian/copyright gives it ${given:-no licence}"
done
exit $failed
