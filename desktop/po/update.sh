#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the translations of the desktop entry and the metainfo up to date
# with their English texts: new texts come in untranslated, texts no longer
# used are marked obsolete.
# Usage: update.sh PO_DIR METAINFO_ITS DESKTOP_ENTRY METAINFO
set -eu
po=$1 its=$2 entry=$3 metainfo=$4
template=$(mktemp)
trap 'rm -f "$template"' EXIT
xgettext --from-code=UTF-8 --no-location --omit-header -o "$template" "$entry"
xgettext --from-code=UTF-8 --no-location --omit-header -j --its="$its" -o "$template" "$metainfo"
for language in $(cat "$po/LINGUAS"); do
    msgmerge --quiet --update --backup=none --no-location --no-fuzzy-matching "$po/$language.po" "$template"
done
