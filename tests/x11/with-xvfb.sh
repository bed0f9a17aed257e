#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# with-xvfb.sh [--wm] CMD ARGS...
# Runs CMD on an X server of its own: a fresh Xvfb (1024x768, 24 bit) on a
# display number the server picks itself, so that parallel runs never meet,
# and with --wm an openbox window manager on it; and with a D-Bus session bus
# of its own. Exits with CMD's status; the servers are stopped by their
# process ids afterwards.
set -euo pipefail

wm=false
if [ "${1:-}" = --wm ]; then
    wm=true
    shift
fi
[ $# -gt 0 ] || { echo "usage: with-xvfb.sh [--wm] CMD ARGS..." >&2; exit 2; }

# The servers come with the test tools scripts/test.sh installs; a build
# without them (such as the release workflow after scripts/start.sh) skips
# the test (77). Under CI, which runs the test command, nothing may skip.
servers="Xvfb dbus-daemon"
$wm && servers="$servers openbox"
for server in $servers; do
    command -v "$server" >/dev/null && continue
    if [ "${CI:-}" = true ]; then
        echo "$server is not installed" >&2
        exit 1
    fi
    echo "$server is not installed (scripts/test.sh installs it): skipped"
    exit 77
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# await NAME PID FILE: waits until the server NAME, started as PID, has
# written FILE; fails with its log when it ends first or takes 10 s.
await() {
    for _ in $(seq 100); do
        [ -s "$3" ] && return
        kill -0 "$2" 2>/dev/null || { cat "$work/$1.log" >&2; exit 1; }
        sleep 0.1
    done
    echo "$1 did not start" >&2
    exit 1
}

# Xvfb writes the display it found free to the file once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/Xvfb.log" 2>&1 &
pids+=($!)
await Xvfb $! "$work/display"
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb

# On X, Qt's accessibility bridge asks the session bus for the accessibility
# bus as soon as a widget changes. Without a bus in the environment libdbus
# would try to start one through dbus-launch, which is missing on most
# machines (and its failed attempt leaks), or reach whatever bus the host
# happens to run. The services the bus starts, the accessibility bus among
# them, get the display and a runtime folder of this run's own: the
# accessibility bus keeps its socket there, and without a runtime folder
# parallel runs would share one under the home folder. dbus-daemon writes its
# address to the file once it listens.
unset AT_SPI_BUS_ADDRESS
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/dbus-daemon.log" 2>&1 &
pids+=($!)
await dbus-daemon $! "$work/bus"
DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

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
