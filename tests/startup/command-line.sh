#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# command-line.sh PROGRAM VERSION OLD_ACCESS_BOOK
# The program's arguments: --help and --version answer, anything else is
# refused with status 2, and none of them opens a window or a file; without
# arguments and without a display the program says it needs one and ends
# with status 1, touching nothing. Each case runs without a display and with
# an empty home folder, once in an empty
# folder (where a start without arguments would create a phone book) and once
# in a folder holding an old Access phone book (which it would convert); the
# folders must be exactly as they were afterwards.
set -euo pipefail
program=$1 version=$2 access_book=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cases=$(cat <<CASES
--version|0|^Orlavin ${version//./\\.}\$|
-v|0|^Orlavin ${version//./\\.}\$|
--help|0|^  -v, --version |
-h|0|^Usage: .*orlavin \[options\]\$|
--bogus|2||: Unknown option 'bogus'\.
-platform offscreen|2||: Unknown option 'platform'\.
Phone.mdb|2||: Unexpected argument 'Phone\.mdb'\.
--version extra|2||: Unexpected argument 'extra'\.
--|2||: Unexpected argument '--'\.
|1||needs a graphical desktop
CASES
)

folders="empty"
if [ -f "$access_book" ]; then
    folders="empty access-book"
else
    echo "the Access fixture $access_book is absent: only the empty folder is tried"
fi

for folder in $folders; do
    while IFS='|' read -r args status stdout stderr; do
        what="orlavin $args (in an $folder folder)"
        rm -rf "$work/book" "$work/home"
        mkdir "$work/book" "$work/home"
        [ "$folder" = empty ] || cp "$access_book" "$work/book/Phone.mdb"
        before=$(cd "$work" && find book home -printf '%p %s %T@\n' | sort)
        set +e
        # A program that went on to open its window would wait there for ever.
        # $args is split into the arguments on purpose.
        # shellcheck disable=SC2086
        (cd "$work/book" && exec timeout 30 env -i PATH=/usr/bin:/bin HOME="$work/home" "$program" $args) \
            >"$work/out" 2>"$work/err"
        got=$?
        set -e
        [ "$got" = "$status" ] || fail "$what: exit status $got, not $status"
        for stream in out err; do
            pattern=$stdout
            [ $stream = err ] && pattern=$stderr
            if [ -n "$pattern" ]; then
                grep -qE -- "$pattern" "$work/$stream" || fail "$what: std$stream lacks /$pattern/: $(cat "$work/$stream")"
            else
                [ ! -s "$work/$stream" ] || fail "$what: printed on std$stream: $(cat "$work/$stream")"
            fi
        done
        after=$(cd "$work" && find book home -printf '%p %s %T@\n' | sort)
        [ "$before" = "$after" ] || fail "$what: changed the folders: $before -> $after"
        [ "$folder" = empty ] || cmp -s "$access_book" "$work/book/Phone.mdb" || fail "$what: changed the Access book"
    done <<<"$cases"
done

exit $failed
