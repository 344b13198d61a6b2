#!/usr/bin/env bash
# Takes the README's picture of vemlor.exe under wine on Xvfb: after
# "Convert from DMS" (Enter in the last field), with the route code, the
# place line and the map. Wine leaves the frame to a window manager, which
# Xvfb has not: the picture is the window's inside.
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
# The first place line of a run makes the places index first, and the
# first map its lines: a moment more on a busy machine.
sleep 3
import -window "$VEMLOR_WINDOW" "$folder/window-windows-wine.png"
echo "wrote $folder/window-windows-wine.png"
