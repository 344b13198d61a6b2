# Sourced by scripts that need a real X display: start_xvfb starts Xvfb on a
# free display number, exports DISPLAY and waits until it answers;
# stop_xvfb ends it.

start_xvfb() {
    local n
    XVFB_DISPLAY=
    for n in $(seq 90 290); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then XVFB_DISPLAY=":$n"; break; fi
    done
    [ -n "$XVFB_DISPLAY" ] || { echo "no free X display number" >&2; return 1; }
    Xvfb "$XVFB_DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=$XVFB_DISPLAY
    for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && return 0; sleep 0.05; done
    echo "Xvfb did not start on $XVFB_DISPLAY" >&2
    return 1
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    XVFB_PID=
}
