#!/bin/bash
# with-xvfb.sh [--wm] CMD ARGS...
# Runs CMD on an X server of its own: a fresh Xvfb (1024x768, 24 bit) on a
# display number the server picks itself, so that parallel runs never meet,
# and with --wm an openbox window manager on it. Exits with CMD's status;
# the servers are stopped by their process ids afterwards.
set -euo pipefail

wm=false
if [ "${1:-}" = --wm ]; then
    wm=true
    shift
fi
[ $# -gt 0 ] || { echo "usage: with-xvfb.sh [--wm] CMD ARGS..." >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes the display it found free to the file once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb

if $wm; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    # openbox is ready once it has announced itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi

status=0
"$@" || status=$?
exit $status
