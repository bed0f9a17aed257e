#!/bin/bash
# Installs what is missing, builds Orlavin and starts it in the current
# directory, where it keeps its phone book "Phone.mdb".
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Orlavin is a desktop program and needs a graphical display, but none was found" >&2
    echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Start it from a desktop session." >&2
    exit 1
fi

need_packages $build_packages
build release --target orlavin >/dev/null
exec "$repo/build-release/src/orlavin"
