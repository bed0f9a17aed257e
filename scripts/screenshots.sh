#!/bin/bash
# Builds Orlavin and takes the screenshots in docs/screenshots/ under Xvfb,
# with openbox drawing the window frames, from a small sample phone book.
# Run it again whenever a window changes, and commit the pictures.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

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

    "$program" 2>/dev/null &
    pid=$!
    window=$(next_window "")
    grab "$window" splash
    xdotool key Return
    main=$(next_window "$window")
    xdotool key Down
    sleep 0.5
    grab "$main" main-window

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

if [ "${1:-}" = --on-display ]; then # how the script calls itself under Xvfb
    shoot "$2" "$3"
    exit
fi

need_packages $build_packages xvfb openbox x11-utils xdotool imagemagick
build release --target orlavin >/dev/null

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
mkdir -p "$repo/docs/screenshots"
cd "$book"
"$repo/tests/x11/with-xvfb.sh" --wm "$repo/scripts/screenshots.sh" --on-display "$repo/build-release/src/orlavin" "$repo/docs/screenshots"
echo "Screenshots written to docs/screenshots/"
