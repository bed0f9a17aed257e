#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Orlavin and takes the screenshots in docs/screenshots/ under Xvfb,
# with openbox drawing the window frames, from a small sample phone book; the
# same again under GTK's dark theme in docs/screenshots/dark/, and at twice
# the scale, as on a high-density screen, in docs/screenshots/hidpi/.
# With --wine it builds the Windows program instead (scripts/build-windows.sh
# has what that needs) and takes its main window under Wine,
# docs/screenshots/main-window-wine.png. Run it again whenever a window
# changes, and commit the pictures.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# No Mono or Gecko installers asking, no copy of the Start menu in this
# machine's desktop menu.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# shoot PROGRAM OUTDIR: runs on the display with-xvfb.sh made.
shoot() {
    local program=$1 out=$2 main window pid
    active() { xdotool getactivewindow 2>/dev/null || true; }
    # Waits for a window other than $1 to become active, gives it a second to
    # settle and be painted, and prints the id of the window active then.
    next_window() {
        for _ in $(seq 100); do
            window=$(active)
            [ -n "$window" ] && [ "$window" != "$1" ] && { sleep 1; active; return; }
            sleep 0.1
        done
        echo "no new window appeared" >&2
        return 1
    }
    grab() { /usr/bin/import -window "$1" -frame "$out/$2.png"; }
    # The screen where window $1 and its frame are: with a menu open over
    # it, which is a window of its own.
    grab_screen() {
        local frame=$1 tree geometry
        while tree=$(xwininfo -tree -id "$frame") && [[ $tree != *"Parent window id: "*"(the root window)"* ]]; do
            frame=$(awk '/Parent window id:/ { print $4 }' <<<"$tree")
        done
        geometry=$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
            /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }')
        /usr/bin/import -window root -crop "$geometry" "$out/$2.png"
    }

    "$program" 2>/dev/null &
    pid=$!
    window=$(next_window "")
    grab "$window" splash
    xdotool key Return
    main=$(next_window "$window")
    xdotool key Down
    sleep 0.5
    grab "$main" main-window

    xdotool key alt+f
    sleep 1
    grab_screen "$main" file-menu
    xdotool key Escape
    sleep 0.5

    xdotool key ctrl+m
    window=$(next_window "$main")
    grab "$window" entry-dialog
    xdotool key alt+F4
    next_window "$window" >/dev/null

    xdotool key ctrl+d
    window=$(next_window "$main")
    grab "$window" message-box
    xdotool key Return
    next_window "$window" >/dev/null

    xdotool key alt+a
    window=$(next_window "$main")
    grab "$window" about-box
    kill "$pid"
}

# shoot_wine PROGRAM OUTDIR: the main window of the Windows program, in a
# Wine prefix of its own, on the display with-xvfb.sh made.
shoot_wine() {
    local program=$1 out=$2 window main="" splash=""
    export WINEPREFIX=$PWD/wine-prefix
    mkdir -p "$WINEPREFIX"
    trap 'wineserver -k; wineserver -w' EXIT
    wine cmd /c exit >/dev/null 2>&1
    # The fonts Windows has in its Fonts folder (see scripts/test-windows.sh).
    cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    wine "$program" &
    # The splash and the main window are both captioned "Orlavin": the main
    # window is the one 363 pixels wide. A click closes the splash (under
    # Wine the keyboard goes to the main window, not to the splash).
    for _ in $(seq 300); do
        for window in $(xdotool search --onlyvisible --name '^Orlavin$' 2>/dev/null); do
            if xwininfo -id "$window" | grep -q 'Width: 363$'; then main=$window; else splash=$window; fi
        done
        [ -n "$main" ] && [ -n "$splash" ] && break
        sleep 0.1
    done
    [ -n "$main" ] && [ -n "$splash" ] || { echo "the windows did not appear" >&2; return 1; }
    sleep 2
    xdotool mousemove --window "$splash" 100 100 click 1
    sleep 1
    xdotool windowactivate --sync "$main" key Down mousemove 0 0 2>/dev/null
    sleep 1
    /usr/bin/import -window "$main" -frame "$out/main-window-wine.png"
}

if [ "${1:-}" = --on-display ]; then # how the script calls itself under Xvfb
    shoot "$2" "$3"
    exit
fi
if [ "${1:-}" = --wine-on-display ]; then
    shoot_wine "$2" "$3"
    exit
fi

wine_mode=false
[ "${1:-}" = --wine ] && wine_mode=true
need_packages $build_packages xvfb openbox x11-utils xdotool imagemagick qt6-gtk-platformtheme
if $wine_mode; then
    need_packages wine wine64 fonts-wine
    "$repo/scripts/build-windows.sh" >/dev/null
else
    build release --target orlavin >/dev/null
fi

book=$(mktemp -d)
trap 'rm -rf "$book"' EXIT
/usr/bin/python3 - "$book/Phone.mdb" <<'PY'
import sqlite3, sys
with sqlite3.connect(sys.argv[1]) as db:
    db.execute('CREATE TABLE "TelInfo" ("Name" TEXT, "Phone No" TEXT, "Note" TEXT)')
    db.executemany('INSERT INTO "TelInfo" VALUES (?, ?, ?)', [
        ("Alice Example", "555-0101 555-0102", "Office in the mornings"),
        ("Bob Example", "555-0199", ""),
        ("Carol Example", "555-0123", "Neighbour"),
        ("Dave Example", "555-0150 555-0151 555-0152", "Plumber, call before 8"),
    ])
PY
# take OUTDIR [VARIABLE=VALUE...]: one set, the program run with those
# variables.
take() {
    local out=$1
    shift
    mkdir -p "$out"
    "$repo/tests/x11/with-xvfb.sh" --wm env "$@" "$repo/scripts/screenshots.sh" --on-display \
        "$repo/build-release/src/orlavin" "$out"
}
mkdir -p "$repo/docs/screenshots"
cd "$book"
if $wine_mode; then
    "$repo/tests/x11/with-xvfb.sh" --wm "$repo/scripts/screenshots.sh" --wine-on-display \
        "$repo/build-windows/installer-stage/Orlavin.exe" "$repo/docs/screenshots"
    echo "Screenshot written to docs/screenshots/main-window-wine.png"
else
    take "$repo/docs/screenshots"
    take "$repo/docs/screenshots/dark" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    take "$repo/docs/screenshots/hidpi" QT_SCALE_FACTOR=2
    echo "Screenshots written to docs/screenshots/, docs/screenshots/dark/ and docs/screenshots/hidpi/"
fi
