#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# manpage-paths.sh ROOT
# Every absolute path the manual page in the unpacked package ROOT names, as
# man shows it, is a file or folder of the package.
set -euo pipefail
root=$1
page=$root/usr/share/man/man1/orlavin.1.gz
[ -f "$page" ] || { echo "FAIL: no manual page at /usr/share/man/man1/orlavin.1.gz"; exit 1; }
paths=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | grep -oE '(^|[[:space:]])/[^[:space:],;)]+' | tr -d ' \t' | sort -u)
[ -n "$paths" ] || { echo "FAIL: the manual page names no installed path"; exit 1; }
failed=0
for path in $paths; do
    [ -e "$root$path" ] || { echo "FAIL: the manual page names $path, which the package does not have"; failed=1; }
done
exit $failed
