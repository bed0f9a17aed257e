#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a shipped translation is not finished: a text of the program that
# it lacks or leaves unfinished, or an entry the program no longer has. Each
# .ts file is brought up to date with the sources in a copy, as the
# translators' update would, and the copy read.
# Usage: finished.sh LUPDATE SOURCE_DIR TS_FILE... -- LUPDATE_OPTION...
set -eu
lupdate=$1
sources=$2
shift 2
files=
while [ "$1" != -- ]; do
    files="$files $1"
    shift
done
shift

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for ts in $files; do
    copy=$scratch/$(basename "$ts")
    cp "$ts" "$copy"
    "$lupdate" -silent "$@" -I "$sources" "$sources" -ts "$copy" >/dev/null
    if grep -q -E 'type="(unfinished|vanished|obsolete)"' "$copy"; then
        echo "$(basename "$ts") is not finished; entries to translate or to remove:" >&2
        grep -B3 -E 'type="(unfinished|vanished|obsolete)"' "$copy" | grep '<source>' >&2
        status=1
    fi
done
exit $status
