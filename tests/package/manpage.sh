#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# manpage.sh BUILD_DIR
# The installed manual pages: man reads them without a warning, and so does
# mandoc's strictest check, the database of manual pages finds each
# program's name in them, and every option the program answers is described.
set -euo pipefail
build=$1
source "$(dirname "$0")/../support/checks.sh"

need_tools man lexgrog mandoc
make_work
cmake --install "$build" --prefix "$work/usr" >/dev/null
man1=$work/usr/share/man/man1

for program in orlavin orlavin-desktop; do
    page=$man1/$program.1.gz
    [ -e "$page" ] || { fail "no manual page for $program"; continue; }
    # As lintian reads them: any message from groff or man is a fault.
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/$program.txt" 2>"$work/$program.err" \
        || fail "man could not show $page"
    [ ! -s "$work/$program.err" ] || fail "man warns about $page: $(cat "$work/$program.err")"
    mandoc -T lint -W warning "$page" >"$work/$program.lint" 2>&1 || fail "mandoc warns about $page: $(cat "$work/$program.lint")"
    lexgrog "$page" | grep -q "\"$program - " || fail "lexgrog finds no NAME entry for $program in $page"
done

options=$(env -i PATH=/usr/bin:/bin "$work/usr/bin/orlavin" --help | grep -oE -- '--[a-z-]+' | sort -u)
[ -n "$options" ] || fail "orlavin --help names no option"
for option in $options; do
    grep -q -- "$option" "$work/orlavin.txt" || fail "the manual page does not describe $option"
done
exit $failed
