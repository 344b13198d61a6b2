# Sourced by scripts that need a real X display.
#   start_xvfb     starts an Xvfb of our own, on the display number it picks
#                  itself (-displayfd), and exports DISPLAY; XVFB_SCREEN sets
#                  its size (1024x768x24)
#   stop_xvfb      ends it; never fails
#   start_window_manager   starts openbox on that display and waits until it
#                  manages windows, so that windows get frames and title bars
#   stop_window_manager    ends it; never fails
#   start_vemlor PROGRAM   starts the window program, waits for its window
#                  and exports VEMLOR_WINDOW and VEMLOR_PID
#   stop_vemlor    ends it; never fails

start_xvfb() {
    local number_file n
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 200); do
        n=$(tr -dc '0-9' <"$number_file")
        [ -n "$n" ] && break
        sleep 0.05
    done
    rm -f "$number_file"
    if [ -z "$n" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$n"
}

stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    XVFB_PID=
    return 0
}

start_window_manager() {
    local log
    log=$(mktemp)
    openbox --sm-disable >"$log" 2>&1 &
    WINDOW_MANAGER_PID=$!
    for _ in $(seq 600); do  # a loaded machine may take a while
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            rm -f "$log"
            return 0
        fi
        kill -0 "$WINDOW_MANAGER_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "the window manager did not start:" >&2
    cat "$log" >&2
    rm -f "$log"
    return 1
}

stop_window_manager() {
    if [ -n "${WINDOW_MANAGER_PID:-}" ]; then kill "$WINDOW_MANAGER_PID" 2>/dev/null || true; fi
    WINDOW_MANAGER_PID=
    return 0
}

start_vemlor() {
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    "$1" &
    VEMLOR_PID=$!
    # Visible: wine makes its X window before it maps it.
    VEMLOR_WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name '^Vemlor$' | head -n 1)
    [ -n "$VEMLOR_WINDOW" ] || { echo "the program opened no window" >&2; return 1; }
    xdotool windowfocus --sync "$VEMLOR_WINDOW"
}

stop_vemlor() {
    if [ -n "${VEMLOR_PID:-}" ]; then kill "$VEMLOR_PID" 2>/dev/null || true; fi
    VEMLOR_PID=
    return 0
}

# What the clipboard holds once it holds EXPECTED, or after about five
# seconds what it holds then: the program may take a moment under load.
# Line ends' CRs, which a Windows program copies, are dropped.
clipboard_once() {
    local copied=
    for _ in $(seq 50); do
        copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true)
        [ "$copied" = "$1" ] && break
        sleep 0.1
    done
    printf '%s' "$copied"
}

# Keyboard input to the focused control.
type_text() { xdotool type --delay 15 "$1"; }
tabs() { local _; for _ in $(seq "$1"); do xdotool key Tab; done; }
press() { xdotool key space; sleep 0.2; }
