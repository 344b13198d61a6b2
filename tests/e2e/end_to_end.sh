#!/usr/bin/env bash
# The real program under Xvfb, driven by the keyboard alone from its start
# focus in the first field: a user converts in all three directions (pressing
# a convert button, then Enter and keypad Enter in a row), mends a refused
# field after its message, pastes a whole position with Ctrl+V, and copies
# each route code out through the clipboard.
# Usage: end_to_end.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb-session.sh"
trap 'stop_vemlor; stop_xvfb' EXIT
start_xvfb
start_vemlor "$1"

failures=0
# With the focus in the route code field: select it, copy it, and compare
# what the clipboard holds.
route_code_should_be() {
    xdotool key ctrl+a ctrl+c
    local copied
    copied=$(clipboard_once "$1")
    if [ "$copied" = "$1" ]; then
        echo "ok: $2 gives $copied"
    else
        echo "FAILED: $2 gives '$copied', expected '$1'"
        failures=$((failures + 1))
    fi
}

# From DMS. The focus starts in the DMS latitude degrees; seven tabs from the
# last DMS field reach "Convert from DMS", four more the route code.
type_text 45; tabs 1; type_text 30; tabs 1; type_text 15; tabs 1
type_text 122; tabs 1; type_text 15; tabs 1; type_text 30
tabs 7; press
tabs 4
route_code_should_be "N45 30 W122 16" "Convert from DMS"

# Clear: Shift+Tab from the route code is "Clear all entries"; two Tabs
# on ("Paste position", as the route code is hidden again) the first field.
# From DMm, six tabs further.
xdotool key shift+Tab; press
tabs 2; tabs 6
type_text 45; tabs 1; type_text 30.5; tabs 1; type_text 122; tabs 1; type_text 15.25
xdotool key Return; sleep 0.2   # Enter in the row converts it; the focus stays in the field
tabs 7
route_code_should_be "N45 30 W122 15" "Convert from DMm"

# From Ddd: a positive longitude is turned west on the way.
xdotool key shift+Tab; press
tabs 2; tabs 10
type_text 45.5; tabs 1; type_text 122.75
xdotool key KP_Enter; sleep 0.2   # keypad Enter converts the Ddd row
tabs 5
route_code_should_be "N45 30 W122 45" "Convert from Ddd"

# A failing conversion, reached with Shift+Tab: the message box opens, and
# Enter closes it. Nine Shift+Tabs from the route code reach the DMm latitude
# minutes, six Tabs from there "Convert from DMm".
for _ in $(seq 9); do xdotool key shift+Tab; done
xdotool key ctrl+a; type_text 40000
# The edit withdrew the route code: Ctrl+Shift+C has nothing to copy and
# leaves the clipboard as it was.
printf '%s' unchanged | xclip -selection clipboard
xdotool key ctrl+shift+c; sleep 0.3
if [ "$(clipboard_once unchanged)" = unchanged ]; then
    echo "ok: an edit withdraws the route code"
else
    echo "FAILED: after an edit, Copy route code still copies"
    failures=$((failures + 1))
fi
tabs 6; press
windows=0
for _ in $(seq 50); do
    windows=$(xdotool search --onlyvisible --name '^Vemlor$' | wc -l)
    [ "$windows" -ge 2 ] && break
    sleep 0.1
done
if [ "$windows" -ge 2 ]; then
    echo "ok: a failing conversion shows its message"
    xdotool key Return
else
    echo "FAILED: a failing conversion showed no message"
    failures=$((failures + 1))
fi

# The message dismissed, the focus is in the field it named, its text
# selected: what the user types next mends it. Enter converts, and nine
# Tabs from the DMm latitude minutes reach the route code.
sleep 0.5
type_text 30.75
xdotool key Return; sleep 0.2
tabs 9
route_code_should_be "N45 31 W122 45" "the mended field"

# Ctrl+V of a whole position into a field fills every row, as "Paste
# position" does; the route code follows.
printf '%s' '46.5, -122.25' | xclip -selection clipboard
for _ in $(seq 5); do xdotool key shift+Tab; done  # the Ddd longitude, from the route code
xdotool key ctrl+v; sleep 0.5
tabs 2  # the route code, from "Convert from Ddd", which the paste pressed
route_code_should_be "N46 30 W122 15" "Ctrl+V of a whole position"

[ "$failures" -eq 0 ] || exit 1
kill -0 "$VEMLOR_PID" || { echo "FAILED: the program has ended"; exit 1; }
echo "end to end: all conversions copied"
