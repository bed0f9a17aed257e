#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# lintian.sh FILE
# lintian at its most demanding on FILE (a .deb, or a .changes with the
# source and binary packages it lists) finds no error and no warning.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
lintian -EvIL +pedantic --fail-on error,warning "$1" >"$work/lintian.txt" 2>"$work/lintian.err" || status=$?
cat "$work/lintian.txt"
# Run as root, lintian says it would rather not be; anything else it says counts.
grep -v '^running with root privileges is not recommended!$' "$work/lintian.err" || true
case $status in
0) ;;
2) echo "FAIL: lintian found errors or warnings"; exit 1 ;;
*) echo "FAIL: lintian could not check ${1##*/} (status $status)"; exit 1 ;;
esac
