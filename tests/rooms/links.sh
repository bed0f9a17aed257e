#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# links.sh LINKS...: fails, naming the symbols, when a room's library calls a
# function of a room it does not link. The include folders already keep a
# room from seeing the headers of a room above it; this keeps out a
# declaration written by hand. Each line of the LINKS files names a room's
# library, then the room libraries it links, directly or not.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The symbols a library defines for others (weak ones aside: inline functions
# and templates are defined wherever they are used), and those it leaves to
# other libraries.
defined() { nm -g --defined-only --format=posix "$1" | awk 'NF >= 2 && $2 ~ /^[TDBR]$/ { print $1 }' | sort -u; }
needed() {
    nm -g --undefined-only --format=posix "$1" | awk 'NF >= 2 && $2 == "U" { print $1 }' | sort -u >"$work/u"
    defined "$1" | comm -23 "$work/u" -
}

cat "$@" >"$work/links"
status=0
while read -r library allowed; do
    needed "$library" >"$work/needed"
    while read -r other _; do
        case " $library $allowed " in *" $other "*) continue ;; esac
        defined "$other" | comm -12 "$work/needed" - >"$work/calls"
        if [ -s "$work/calls" ]; then
            echo "$(basename "$library") calls $(basename "$other"), which it does not link:"
            c++filt <"$work/calls" | sed 's/^/    /'
            status=1
        fi
    done <"$work/links"
done <"$work/links"
[ "$status" -eq 0 ] && echo "Every room calls only the rooms it links."
exit "$status"
