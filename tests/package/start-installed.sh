#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# start-installed.sh WORK
# On a running X server: starts the installed Orlavin from an empty folder,
# as from a terminal, and then through its menu entry, as a desktop does, and
# checks that each start shows the main window and makes its phone book where
# it should.
set -euo pipefail
work=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Waits for the main window and prints its id.
main_window() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^Orlavin$' 2>/dev/null && return
        sleep 0.1
    done
    return 1
}

stop_program() {
    local pid
    pid=$(xdotool getwindowpid "$1")
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
}

mkdir -p "$work/terminal"
(cd "$work/terminal" && exec /usr/bin/orlavin) >"$work/terminal.log" 2>&1 &
if window=$(main_window); then
    [ -e "$work/terminal/Phone.mdb" ] || fail "no Phone.mdb in the folder the program was started in"
    # Docks match the window to its menu entry by this class.
    wm_class=$(xprop -id "$window" WM_CLASS)
    grep -q "\"$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.orlavin.Orlavin.desktop)\"$" <<<"$wm_class" \
        || fail "the window's class ($wm_class) is not the menu entry's StartupWMClass"
    stop_program "$window"
else
    fail "started from a terminal, the installed program showed no main window"
    cat "$work/terminal.log"
fi

mkdir -p "$work/home"
HOME=$work/home XDG_DATA_HOME='' gio launch /usr/share/applications/org.orlavin.Orlavin.desktop
if window=$(main_window); then
    [ -e "$work/home/.local/share/orlavin/Phone.mdb" ] || fail "started from the menu, the phone book is not in ~/.local/share/orlavin"
    stop_program "$window"
else
    fail "started from the menu entry, the installed program showed no main window"
fi
exit $failed
