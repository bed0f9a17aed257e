#!/bin/bash
# with-xvfb.sh [--wm] COMMAND [ARGS...]
# Runs COMMAND on a fresh Xvfb server of its own (and openbox with --wm), so
# that tests meet a real X server and window manager; stops them afterwards.
set -u
wm=0
if [ "${1:-}" = "--wm" ]; then
    wm=1
    shift
fi

display=""
for n in $(seq 90 190); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "with-xvfb: no free X display" >&2; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=($xvfb)
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 100); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
done

export DISPLAY=$display QT_QPA_PLATFORM=xcb
if [ $wm = 1 ]; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi
"$@"
