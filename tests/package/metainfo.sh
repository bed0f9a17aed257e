#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# metainfo.sh BUILD_DIR VERSION SOURCE_DIR
# The installed metainfo, as software centres read it: both validators accept
# it at their strictest settings that need no network, its latest release is
# this version, and each screenshot it names is one of docs/screenshots/.
set -euo pipefail
build=$1 version=$2 source=$3

for tool in appstreamcli appstream-util; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/usr" >/dev/null
metainfo=$work/usr/share/metainfo/org.orlavin.Orlavin.metainfo.xml
failed=0
fail() { echo "FAIL: $*"; failed=1; }

appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli refused the metainfo"
appstream-util validate --nonet "$metainfo" || fail "appstream-util refused the metainfo"

latest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$latest" = "$version" ] || fail "the latest release in the metainfo is $latest, the program $version"

homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
images=$(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")
[ -n "$images" ] || fail "the metainfo shows no screenshot"
for image in $images; do
    [ -f "$source/${image#"$homepage"}" ] || fail "the screenshot $image is not a file of the project"
done
exit $failed
