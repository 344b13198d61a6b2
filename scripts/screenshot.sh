#!/usr/bin/env bash
# Takes the README's pictures under Xvfb with a window manager, each window
# with its frame: after "Convert from DMS" at the default font and at a
# 144-dpi desktop font, and a field marked while typing.
# Usage: scripts/screenshot.sh PROGRAM FOLDER   (the build's `screenshot` target runs it)
set -euo pipefail
program=$1
folder=$2
source "$(dirname "$0")/xvfb-session.sh"
trap 'stop_vemlor; stop_window_manager; stop_xvfb' EXIT
export XVFB_SCREEN=1280x800x24
start_xvfb
start_window_manager

# picture FILE FONT_DPI [marked]: after "Convert from DMS", by keyboard from
# the start focus; marked, the DMm longitude minutes then hold "45,5".
picture() {
    QT_FONT_DPI=$2 start_vemlor "$program"
    type_text 45; tabs 1; type_text 30; tabs 1; type_text 15; tabs 1
    type_text 122; tabs 1; type_text 15; tabs 1; type_text 30
    tabs 7; press
    if [ "${3:-}" = marked ]; then
        tabs 4
        for _ in $(seq 7); do xdotool key shift+Tab; done
        xdotool key ctrl+a; type_text "45,5"
    fi
    # The first place line of a run makes the places index first, and the
    # first map its lines: a moment more on a busy machine.
    sleep 3
    import -frame -window "$VEMLOR_WINDOW" "$folder/$1"
    echo "wrote $folder/$1"
    stop_vemlor
    sleep 0.3
}
picture window-after-conversion.png 96
picture window-144-dpi.png 144
picture window-marked-field.png 96 marked
