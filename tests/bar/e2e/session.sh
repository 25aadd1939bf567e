# Shared by the end-to-end scripts (sourced, not run): a work folder, servers
# that tell their own address, and their end on every way out.
#
#   need TOOL...               exit 77 (skipped) when one is missing
#   start_xvfb WxH             an Xvfb of its own; DISPLAY from its -displayfd
#   start_openbox              an EWMH window manager on that display
#   start_bar NAME ARGS...     barhost in the background, its pid in bar_pid
#   stop_bar SECONDS           SIGTERM, and its exit status in $status
#   write_one_clock EDGE       $config: one clock as the plug-in sets up a new one
#   find_bar                   the shown bar in $bar, its X Y WIDTH HEIGHT
#   read_screen                the whole screen into $work/root.png
#   colours_in WxH+X+Y         that part's colours in $colours, most frequent first
#   has_focus WINDOW           true while WINDOW has the keyboard focus
#   xdo ARGS...                xdotool ARGS; a failure of xdotool fails the test
#   wait_until SECONDS WHAT COMMAND...   polls until COMMAND holds
#   holds SECONDS WHAT COMMAND...        COMMAND holds at every poll for SECONDS
#   fail WHAT
#
# The caller sets barhost and plugin first. Everything started is killed by
# its pid at exit, whatever the way out. A tool that fails (as opposed to a
# condition not met yet) fails the test: the helpers call fail in the script's
# own shell, never in a pipeline or $(...), where its exit would end only a
# subshell.

work=$(mktemp -d /tmp/barhost-e2e.XXXXXX)
pids=()
bar_pid=""

cleanup() {
    [ -n "$bar_pid" ] && kill -KILL "$bar_pid" 2>/dev/null
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (scripts/bootstrap installs it)"
            exit 77
        fi
    done
}

# The test's own output: fail may be called from a condition whose output
# wait_until sends to /dev/null.
exec 9>&1

fail() {
    {
        echo "FAIL: $*"
        local f
        for f in "$work"/*.err; do
            [ -s "$f" ] && { echo "--- $(basename "$f"):"; cat "$f"; }
        done
    } >&9
    exit 1
}

xdo() {
    xdotool "$@" || fail "xdotool $* failed with status $?"
}

wait_until() {
    local limit=$1 what=$2
    shift 2
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -ge "$end" ] && fail "no $what within ${limit}s"
        sleep 0.1
    done
}

# holds SECONDS WHAT COMMAND...: a negative check waits its whole window; one
# look after a fixed sleep would pass on a change that comes a moment later.
holds() {
    local limit=$1 what=$2
    shift 2
    local end=$(($(date +%s%N) + limit * 1000000000)) polls=0
    while [ "$(date +%s%N)" -lt "$end" ]; do
        "$@" >/dev/null 2>&1 || fail "$what no longer held after $polls polls"
        polls=$((polls + 1))
        sleep 0.1
    done
    "$@" >/dev/null 2>&1 || fail "$what no longer held at the end of ${limit}s"
}

# Xvfb picks a free display and writes its number to fd 3 once it takes clients.
# -noreset: without it the server resets each time its last client leaves,
# and a client still connecting then (the bar starting while xdotool polls)
# is cut off and reports that the display cannot be opened.
start_xvfb() {
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${1}x24" 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    local end=$((SECONDS + 20))
    until grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; do
        kill -0 "${pids[-1]}" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        [ "$SECONDS" -ge "$end" ] && fail "Xvfb told no display within 20s"
        sleep 0.1
    done
    export DISPLAY=":$(cat "$work/display")"
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_until 20 "window manager" wm_running
}

mkdir -p "$work/home/.config" "$work/runtime" || fail "cannot make the work folders"
chmod 700 "$work/runtime" || fail "cannot keep $work/runtime private"

# start_bar NAME [ENV=VALUE...] -- [barhost arguments]: output in NAME.out and NAME.err.
start_bar() {
    local name=$1
    shift
    local vars=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        vars+=("$1")
        shift
    done
    [ "${1:-}" = "--" ] && shift
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR HOME="$work/home" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" "${vars[@]}" \
        "$barhost" --plugin "$plugin" "$@" >"$work/$name.out" 2>"$work/$name.err" &
    bar_pid=$!
}

# stop_bar SECONDS: SIGTERM, then the exit status in $status.
stop_bar() {
    kill -TERM "$bar_pid" 2>/dev/null
    local end=$((SECONDS + $1))
    while kill -0 "$bar_pid" 2>/dev/null; do
        [ "$SECONDS" -ge "$end" ] && fail "barhost still running ${1}s after SIGTERM"
        sleep 0.1
    done
    wait "$bar_pid"
    status=$?
    bar_pid=""
}

# write_one_clock EDGE: the settings file $config with one 400x60 clock as the
# plug-in sets up a new one, the bar at EDGE.
write_one_clock() {
    cat >"$config" <<EOF
[bar]
clocks=1
edge=$1
alwaysOnTop=false

[clock1]
width=400
height=60
displayType=1
backColor=15
foreColor=-1
scalePercent=100
hAlign=1
vAlign=1
appearance=63
EOF
}

# find_bar: the bar's window in $bar and its geometry in X Y WIDTH HEIGHT;
# false while no bar is shown.
find_bar() {
    bar=$(xdotool search --onlyvisible --name '^BarHost$' | head -n1)
    [ -n "$bar" ] || return 1
    local geometry
    # A window that went away between the two calls: no bar (yet), not the
    # place of the one before.
    geometry=$(xdotool getwindowgeometry --shell "$bar") || return 1
    eval "$geometry" # X Y WIDTH HEIGHT
}

read_screen() {
    import -window root "$work/root.png" || fail "cannot read the screen (import: $?)"
}

# colours_in WxH+X+Y: the colours of that part of the last read_screen in
# $colours, "#RRGGBB" one a line, the most frequent first.
colours_in() {
    local histogram
    histogram=$(convert "$work/root.png" -crop "$1" +repage -format %c histogram:info:-) ||
        fail "convert could not read $1 of the screen"
    colours=$(sort -rn <<<"$histogram" | grep -o '#[0-9A-F]\{6\}')
    [ -n "$colours" ] || fail "no colours in $1 of the screen: $histogram"
}

has_focus() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
