#!/usr/bin/env bash
# Takes the README's picture of vemlor.exe under wine on Xvfb: after
# "Convert from DMS" (Enter in the last field), with the Ddd latitude then
# typed as "45,5" and so marked. Wine leaves the frame to a window
# manager, which Xvfb has not: the picture is the window's inside.
# Usage: scripts/screenshot-windows.sh BUILD_WINDOWS_DIR FOLDER
set -euo pipefail
build=$1
folder=$2
source "$(dirname "$0")/xvfb-session.sh"
trap 'stop_vemlor; stop_xvfb' EXIT
start_xvfb
start_vemlor "$build/run/vemlor"
type_text 45; tabs 1; type_text 30; tabs 1; type_text 15; tabs 1
type_text 122; tabs 1; type_text 15; tabs 1; type_text 30
xdotool key Return
sleep 0.5
tabs 5   # Enter keeps the focus in the DMS longitude seconds: on to the Ddd latitude
sleep 0.3
xdotool key ctrl+a; type_text "45,5"
sleep 0.5
import -window "$VEMLOR_WINDOW" "$folder/window-windows-wine.png"
echo "wrote $folder/window-windows-wine.png"
