#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own: the Windows window tests
# under wine need a real X display.
# Usage: on_xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb-session.sh"
trap stop_xvfb EXIT
start_xvfb
"$@"
