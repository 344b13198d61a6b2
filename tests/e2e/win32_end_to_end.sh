#!/usr/bin/env bash
# The real vemlor.exe under wine on Xvfb with a window manager, driven with
# the mouse and the keyboard: fields clicked into, Enter converting its row,
# a position pasted and route codes copied through the clipboard (which wine
# shares with X), every notation copied from a field's context menu, a
# whole position pasted into a field with Ctrl+V, an edit withdrawing the
# route code, a failure's message after a click and after Enter, the typing
# after it landing in the field it names, and closing the window ending the
# program. With VEMLOR_SCREENSHOTS set to a folder, each state is also
# pictured there.
# Usage: win32_end_to_end.sh PROGRAM   (a command that runs vemlor.exe)
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb-session.sh"
trap 'stop_vemlor; stop_window_manager; stop_xvfb' EXIT
start_xvfb
start_window_manager
start_vemlor "$1"

failures=0
pass() { echo "ok: $1"; }
fail() { echo "FAILED: $1"; failures=$((failures + 1)); }

# Where things stand, in wine's default font: the grid has six rows, the
# first four of much the same height, each about a sixth of the grid's,
# then the lower place line and "Clear all entries" across the bottom; the
# fields run from a quarter to three quarters of the width, the convert
# buttons stand at its right end. Below the grid, the map takes fourteen
# lines of the font (13 pixels) and a gap of 6 pixels above it.
eval "$(xdotool getwindowgeometry --shell "$VEMLOR_WINDOW")"
GRID=$((HEIGHT - 14 * 13 - 6))
row_y() { echo $((GRID * (16 * $1 + 12) / 100)); }
clear_all_y() { echo $((GRID * 87 / 100)); }
click_at() { xdotool mousemove --window "$VEMLOR_WINDOW" "$1" "$2" click 1; sleep 0.3; }

shot() {
    [ -n "${VEMLOR_SCREENSHOTS:-}" ] || return 0
    sleep 0.3
    import -window "$VEMLOR_WINDOW" "$VEMLOR_SCREENSHOTS/$1.png"
}

# Waits for a message box (a second window of that title) to show.
message_shown() {
    local windows=0
    for _ in $(seq 50); do
        windows=$(xdotool search --onlyvisible --name '^Vemlor$' | wc -l)
        [ "$windows" -ge 2 ] && return 0
        sleep 0.1
    done
    return 1
}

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
shot converted

# An edit withdraws the answer: the route code is gone, so Ctrl+Shift+C
# leaves the clipboard as it was.
click_at $((WIDTH * 265 / 1000)) "$(row_y 0)"
type_text 47
printf '%s' kept | xclip -selection clipboard
sleep 0.3
xdotool key ctrl+shift+c
clipboard_should_be kept "Ctrl+Shift+C after an edit"
shot edited

# A position pasted with Ctrl+Shift+V, degree signs and all, after a click
# on "Clear all entries".
click_at $((WIDTH / 2)) "$(clear_all_y)"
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

# Ctrl+V of a whole position into a field enters it as Paste position does.
click_at $((WIDTH / 2)) "$(clear_all_y)"
click_at $((WIDTH * 40 / 100)) "$(row_y 1)"
printf '%s' "45.5, -122.25" | xclip -selection clipboard
sleep 0.3
xdotool key ctrl+v
sleep 0.5
shot pasted_into_a_field
xdotool key ctrl+shift+c
clipboard_should_be "N45 30 W122 15" "Ctrl+V of a whole position into a field, then Ctrl+Shift+C"

# A refusal told after Enter: once Enter dismisses the message, the focus is
# in the field it names with the part at fault ("x5" of "4x5") selected, so
# that typing mends it.
click_at $((WIDTH / 2)) "$(clear_all_y)"
click_at $((WIDTH * 265 / 1000)) "$(row_y 0)"
type_text 4x5
click_at $((WIDTH * 56 / 100)) "$(row_y 0)"
type_text 122
xdotool key Return
if message_shown; then pass "Enter on a refused row shows its message"; else fail "Enter on a refused row showed no message"; fi
shot refused
xdotool key Return
sleep 0.5
shot refusal_dismissed
type_text 5
xdotool key Return
sleep 0.5
xdotool key ctrl+shift+c
clipboard_should_be "N45 00 W122 00" "typing after the refusal is dismissed mends the field it names"

# A failing conversion by mouse: the message shows once the click is over,
# and Enter closes it.
# The DMm row: degrees, minutes, and the longitude degrees.
click_at $((WIDTH / 2)) "$(clear_all_y)"
click_at $((WIDTH * 265 / 1000)) "$(row_y 1)"
type_text 45
click_at $((WIDTH * 40 / 100)) "$(row_y 1)"
type_text 40000
click_at $((WIDTH * 56 / 100)) "$(row_y 1)"
type_text 122
click_at $((WIDTH - 25)) "$(row_y 1)"
if message_shown; then pass "a failing conversion clicked with the mouse shows its message"; else
    fail "a failing conversion clicked with the mouse showed no message"; fi
xdotool key Return
sleep 0.5

# Maximized, the rows stay together in the middle.
if [ -n "${VEMLOR_SCREENSHOTS:-}" ]; then
    # A double click on the title bar, which the window manager draws above the window.
    xdotool mousemove --window "$VEMLOR_WINDOW" $((WIDTH / 2)) -8 click --repeat 2 --delay 80 1
    sleep 1.5
    shot maximized
fi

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
