#!/usr/bin/env bash
# Takes the README's pictures under Xvfb: the window after "Convert from DMS",
# the same with an 11-point font, and a field marked while typing.
# Usage: scripts/screenshot.sh PROGRAM FOLDER   (the build's `screenshot` target runs it)
set -euo pipefail
program=$1
folder=$2
source "$(dirname "$0")/xvfb-session.sh"
trap 'stop_vemlor; stop_xvfb' EXIT
export XVFB_SCREEN=1920x1080x24
start_xvfb

# picture FILE [FONT_DPI]: after "Convert from DMS", by keyboard from the start focus.
picture() {
    QT_FONT_DPI=${2:-96} start_vemlor "$program"
    type_text 45; tabs 1; type_text 30; tabs 1; type_text 15; tabs 1
    type_text 122; tabs 1; type_text 15; tabs 1; type_text 30
    tabs 7; press
    [ "${3:-}" = marked ] && { tabs 4; xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab; \
                               xdotool key ctrl+a; type_text "45,5"; sleep 0.2; }
    import -window "$VEMLOR_WINDOW" "$folder/$1"
    echo "wrote $folder/$1"
    stop_vemlor
    sleep 0.3
}
picture window-after-conversion.png
picture window-11-point-font.png 118    # 9-point text at 96 dots per inch is 11-point at 118
picture window-marked-field.png 96 marked
