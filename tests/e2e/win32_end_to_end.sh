#!/usr/bin/env bash
# The real vemlor.exe under wine on Xvfb, driven with the mouse and the
# keyboard: fields clicked into, Enter converting its row, a position pasted
# and route codes copied through the clipboard (which wine shares with X),
# every notation copied from a field's context menu, a
# failure's message after a click, and closing the window ending the program.
# Usage: win32_end_to_end.sh PROGRAM   (a command that runs vemlor.exe)
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb-session.sh"
trap 'stop_vemlor; stop_xvfb' EXIT
start_xvfb
start_vemlor "$1"

failures=0
pass() { echo "ok: $1"; }
fail() { echo "FAILED: $1"; failures=$((failures + 1)); }

# Where things stand, in wine's default font: the grid has five rows of much
# the same height; the fields run from a quarter to three quarters of the
# width, the convert buttons stand at its right end, "Clear all entries"
# across the bottom.
eval "$(xdotool getwindowgeometry --shell "$VEMLOR_WINDOW")"
row_y() { echo $((HEIGHT * ($1 * 2 + 1) / 10)); }
click_at() { xdotool mousemove --window "$VEMLOR_WINDOW" "$1" "$2" click 1; sleep 0.3; }

clipboard_should_be() {
    local copied
    copied=$(clipboard_once "$1")
    if [ "$copied" = "$1" ]; then pass "$2 gives $copied"; else fail "$2 gives '$copied', expected '$1'"; fi
}

# Clicked into the Ddd fields; Enter in the longitude converts the row.
click_at $((WIDTH * 45 / 100)) "$(row_y 2)"
type_text 45.5
click_at $((WIDTH * 75 / 100)) "$(row_y 2)"
type_text 122.75
xdotool key Return
sleep 0.5
xdotool key ctrl+shift+c
clipboard_should_be "N45 30 W122 45" "Enter in the Ddd longitude, then Ctrl+Shift+C"

# A position pasted with Ctrl+Shift+V, degree signs and all, after a click
# on "Clear all entries".
click_at $((WIDTH / 2)) "$(row_y 4)"
printf '%s' "45°30'15\"N 122°15'30\"W" | xclip -selection clipboard
sleep 0.3
xdotool key ctrl+shift+v
sleep 0.5
xdotool key ctrl+shift+c
clipboard_should_be "N45 30 W122 16" "Ctrl+Shift+V of a DMS position, then Ctrl+Shift+C"

# A field's context menu, opened with the right button: "Copy all notations"
# chosen by its access key.
xdotool mousemove --window "$VEMLOR_WINDOW" $((WIDTH * 45 / 100)) "$(row_y 2)" click 3
sleep 0.5
xdotool key n
clipboard_should_be "45°30'15.0\"N 122°15'30.0\"W
45°30.25'N 122°15.5'W
45.504167, -122.258333
N45 30 W122 16" "the context menu's Copy all notations"

# A failing conversion by mouse: the message shows once the click is over,
# and Enter closes it.
# The DMm row: degrees, minutes, and the longitude degrees.
click_at $((WIDTH / 2)) "$(row_y 4)"
click_at $((WIDTH * 265 / 1000)) "$(row_y 1)"
type_text 45
click_at $((WIDTH * 40 / 100)) "$(row_y 1)"
type_text 40000
click_at $((WIDTH * 56 / 100)) "$(row_y 1)"
type_text 122
click_at $((WIDTH - 25)) "$(row_y 1)"
windows=0
for _ in $(seq 50); do
    windows=$(xdotool search --onlyvisible --name '^Vemlor$' | wc -l)
    [ "$windows" -ge 2 ] && break
    sleep 0.1
done
if [ "$windows" -ge 2 ]; then pass "a failing conversion clicked with the mouse shows its message"; else
    fail "a failing conversion clicked with the mouse showed no message"; fi
xdotool key Return
sleep 0.5

# Closing the window ends the program.
xdotool windowfocus --sync "$VEMLOR_WINDOW"
xdotool key alt+F4
for _ in $(seq 100); do
    kill -0 "$VEMLOR_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$VEMLOR_PID" 2>/dev/null; then fail "closing the window did not end the program"; else
    pass "closing the window ends the program"; VEMLOR_PID=; fi

[ "$failures" -eq 0 ] && echo "vemlor.exe end to end: all checks passed"
exit $((failures > 0))
