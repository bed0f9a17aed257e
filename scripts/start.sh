#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Orlavin and starts it in the current
# directory, where it keeps its phone book "Phone.mdb". Without a display it
# still builds, so that the program is ready for when there is one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_packages $build_packages
build release --target orlavin >/dev/null

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Orlavin is built, but it is a desktop program and needs a graphical display, and none" >&2
    echo "was found (neither DISPLAY nor WAYLAND_DISPLAY is set). From a desktop session, start it" >&2
    echo "with $repo/build-release/src/orlavin (or scripts/start.sh again) in the folder of your phone book." >&2
    exit 1
fi
exec "$repo/build-release/src/orlavin"
