#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# copy-tree.sh SOURCE_DIR DEST_DIR
# Copies the files git knows in SOURCE_DIR, as they are there now, into
# DEST_DIR: the tree as a clean clone of it would be, with what is not yet
# committed, and without build folders.
set -euo pipefail
mkdir -p "$2"
git -C "$1" ls-files -z --cached --others --exclude-standard | (cd "$1" && tar --null -T - -cf -) | tar -C "$2" -xf -
