#!/usr/bin/env bash
# Runs a Windows program under 64-bit wine in Vemlor's own wine prefix, quietly.
# The build and the tests use it for every .exe they run.
# Usage: scripts/wine-run.sh PROGRAM.exe [ARGUMENT...]
# VEMLOR_WINEPREFIX picks another prefix; the first run in a new one sets it up.
set -euo pipefail
export WINEPREFIX=${VEMLOR_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/vemlor/wine}
export WINEDEBUG=-all
# Wine turns file names and arguments into UTF-16 by the locale's character
# set: without a UTF-8 one (no locale set, as a fresh container starts), a
# name outside ASCII would reach the program mangled. C.UTF-8 is on every Debian.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then export LC_ALL=C.UTF-8; fi
# No offer to download Mono or Gecko while the prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
mkdir -p "$(dirname "$WINEPREFIX")"
# A new prefix is set up once, by one process, quietly: its notices on
# standard error would mix with a program's own.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || /usr/lib/wine/wine64 wineboot --init' >/dev/null 2>&1 || true
fi
exec /usr/lib/wine/wine64 "$@"
