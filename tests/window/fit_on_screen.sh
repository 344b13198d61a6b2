#!/usr/bin/env bash
# The window on a 1280x800 Xvfb screen with a window manager (openbox), at the
# default font and at larger desktop fonts: runs the fit test at each size.
# Usage: fit_on_screen.sh FIT_TEST
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb-session.sh"
command -v openbox >/dev/null || { echo "openbox is missing: scripts/install-deps.sh installs it" >&2; exit 1; }
trap 'stop_window_manager; stop_xvfb' EXIT
export XVFB_SCREEN=1280x800x24
start_xvfb
start_window_manager
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

failed=0
for dpi in 96 118 144; do
    echo "QT_FONT_DPI=$dpi"
    QT_QPA_PLATFORM=xcb QT_FONT_DPI=$dpi "$1" || failed=1
done
exit "$failed"
