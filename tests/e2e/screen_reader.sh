#!/usr/bin/env bash
# Runs screen_reader.py against the real program under Xvfb, on a D-Bus
# session of its own with the AT-SPI registry, as a screen reader would.
# Usage: screen_reader.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --inside ]; then
    exec dbus-run-session -- "$0" --inside "$@"
fi
program=$2
source "$here/../../scripts/xvfb-session.sh"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'stop_vemlor; stop_xvfb; kill $launcher 2>/dev/null || true' EXIT
start_xvfb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_vemlor "$program"
/usr/bin/python3 "$here/screen_reader.py"
