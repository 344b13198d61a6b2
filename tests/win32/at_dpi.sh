#!/usr/bin/env bash
# Runs a command with wine set to a given screen resolution, in a wine prefix
# of its own beside the usual one: how the window looks at 150 % scale.
# Usage: at_dpi.sh DPI COMMAND [ARGUMENT...]
set -euo pipefail
dpi=$1
shift
base=${VEMLOR_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/vemlor/wine}
export VEMLOR_WINEPREFIX=$base-dpi$dpi
wine_run=$(dirname "$0")/../../scripts/wine-run.sh
"$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
# Taken up by the next wine server, not the one running.
WINEPREFIX=$VEMLOR_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
WINEPREFIX=$VEMLOR_WINEPREFIX /usr/lib/wine/wineserver -w 2>/dev/null || true
"$@"
