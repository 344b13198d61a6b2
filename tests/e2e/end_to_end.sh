#!/usr/bin/env bash
# The real program under Xvfb, driven with real X input: a user converts in
# all three directions with mouse and keyboard and copies the route code out
# through the clipboard. Takes a screenshot of the window after a conversion.
# Usage: end_to_end.sh PROGRAM SCREENSHOT
set -euo pipefail
program=$1
screenshot=$2

source "$(dirname "$0")/../../scripts/xvfb-session.sh"
app=
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; stop_xvfb; wait 2>/dev/null || true; }
trap cleanup EXIT
start_xvfb

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
"$program" &
app=$!
window=$(timeout 20 xdotool search --sync --name '^Vemlor$' | head -n 1)
xdotool windowfocus --sync "$window"

# Centres of controls, in window pixels.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.2; }
click_text1() { click_at 240 63; }
click_text7() { click_at 240 95; }
click_text11() { click_at 288 129; }
click_command1() { click_at 712 63; }
click_command2() { click_at 712 95; }
click_command4() { click_at 404 220; }
type_text() { xdotool type --delay 15 "$1"; }
tab() { xdotool key Tab; }

failures=0
route_code_should_be() {
    click_at 320 161  # into the route code field
    xdotool key ctrl+a ctrl+c
    local copied= tries
    for tries in $(seq 50); do  # the program may take a moment under load
        copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
        [ "$copied" = "$1" ] && break
        sleep 0.1
    done
    if [ "$copied" = "$1" ]; then
        echo "ok: $2 gives $copied"
    else
        echo "FAILED: $2 gives '$copied', expected '$1'"
        failures=$((failures + 1))
    fi
}

# From DMS, by mouse and Tab.
click_text1
type_text 45; tab; type_text 30; tab; type_text 15; tab
type_text 122; tab; type_text 15; tab; type_text 30
click_command1
import -window "$window" "$screenshot"
route_code_should_be "N45 30 W122 16" "Convert from DMS"

# From DMm, after clearing.
click_command4
click_text7
type_text 45; tab; type_text 30.5; tab; type_text 122; tab; type_text 15.25
click_command2
route_code_should_be "N45 30 W122 15" "Convert from DMm"

# From Ddd, by keyboard alone: a positive longitude is turned west on the way.
click_command4
click_text11
type_text 45.5; tab; type_text 122.75; tab
xdotool key space  # Tab from Text12 reached "Convert from Ddd", the one convert button enabled
route_code_should_be "N45 30 W122 45" "Convert from Ddd"

[ "$failures" -eq 0 ] || exit 1
kill -0 "$app" || { echo "FAILED: the program has ended"; exit 1; }
echo "end to end: all conversions copied"
