#!/usr/bin/env bash
# Takes the README's picture: the window under Xvfb after "Convert from DMS".
# Usage: scripts/screenshot.sh PROGRAM PICTURE   (the build's `screenshot` target runs it)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
trap 'stop_vemlor; stop_xvfb' EXIT
start_xvfb
start_vemlor "$1"
type_text 45; tabs 1; type_text 30; tabs 1; type_text 15; tabs 1
type_text 122; tabs 1; type_text 15; tabs 1; type_text 30
tabs 7; press
import -window "$VEMLOR_WINDOW" "$2"
echo "wrote $2"
