#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# metainfo.sh BUILD_DIR VERSION SOURCE_DIR
# The installed metainfo, as software centres read it: both validators accept
# it at their strictest settings that need no network, its latest release is
# this version, and each screenshot it names is a picture of the project at
# least as large as software centres ask (624 x 351).
#
# appstream-util's strict check finds one thing it cannot have: <supports>,
# which appstreamcli knows and which that older tool does not. It must find
# nothing else, with <supports> taken out.
set -euo pipefail
build=$1 version=$2 source=$3
source "$(dirname "$0")/../support/checks.sh"

need_tools appstreamcli appstream-util file
make_work
cmake --install "$build" --prefix "$work/usr" >/dev/null
metainfo=$work/usr/share/metainfo/org.orlavin.Orlavin.metainfo.xml

appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli refused the metainfo"
appstream-util validate --nonet "$metainfo" || fail "appstream-util refused the metainfo"
mkdir "$work/strict"
sed '/<supports>/,/<\/supports>/d' "$metainfo" >"$work/strict/${metainfo##*/}"
appstream-util validate-strict --nonet "$work/strict/${metainfo##*/}" ||
    fail "appstream-util's strict check refused the metainfo"

latest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$latest" = "$version" ] || fail "the latest release in the metainfo is $latest, the program $version"

homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
images=$(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")
[ -n "$images" ] || fail "the metainfo shows no screenshot"
for image in $images; do
    picture=$source/${image#"$homepage"}
    if [ -f "$picture" ]; then
        read -r width height < <(file -b "$picture" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')
        [ "${width:-0}" -ge 624 ] && [ "${height:-0}" -ge 351 ] \
            || fail "the screenshot $image is ${width:-?} x ${height:-?}, less than 624 x 351"
    else
        fail "the screenshot $image is not a file of the project"
    fi
done
exit $failed
