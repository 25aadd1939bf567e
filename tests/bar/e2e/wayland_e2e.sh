#!/usr/bin/env bash
# barhost in a Wayland session: weston's headless backend, on a socket named
# here in a runtime folder of the test's own, its protocol log read back.
#
# weston offers no layer shell, so the bar does not dock natively there:
# - Wayland alone: a floating Wayland window (an xdg toplevel, app id
#   "barhost", one buffer of the bar's size, no layer surface asked for), the
#   one line saying that this compositor offers no layer shell, and the docked
#   edge kept in the settings for a session where the bar can dock.
# - The same compositor with Xwayland: the bar takes X11 there, so it docks
#   at the top with its strut (read with xprop from the Xwayland display weston
#   reports in its log). (sway_e2e.sh covers a compositor with the layer shell.)
#
#   wayland_e2e.sh BARHOST PLUGIN
#
# Exit 77 (skipped) when weston, Xwayland or Qt's Wayland platform is missing.
set -u

barhost=$1
plugin=$2
. "$(dirname "$0")/session.sh"
need weston Xwayland xdotool xprop
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if ! ls "$qt_plugins"/platforms/libqwayland-*.so >/dev/null 2>&1; then
    echo "SKIP: Qt's Wayland platform is not installed (scripts/bootstrap installs qt6-wayland)"
    exit 77
fi

config="$work/barhost.conf"
write_one_clock top

# start_weston NAME [weston options]: the socket NAME in the test's runtime folder.
start_weston() {
    local name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
        weston --backend=headless-backend.so --socket="$name" --idle-time=0 --width=1280 \
        --height=800 --logger-scopes=log,proto --log="$work/$name.log" "$@" \
        >"$work/$name.out" 2>&1 &
    pids+=($!)
    weston_pid=$!
    wait_until 20 "weston's socket $name" test -S "$work/runtime/$name"
}

stop_weston() {
    kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    unset 'pids[-1]'
}

# run_bar NAME ENV...: barhost with exactly the session's variables given.
run_bar() {
    local name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR HOME="$work/home" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" "$@" \
        "$barhost" --plugin "$plugin" --config "$config" >"$work/$name.out" 2>"$work/$name.err" &
    bar_pid=$!
}

# --- Wayland alone.
sock="barhost-e2e-$$"
start_weston "$sock"
log="$work/$sock.log"
run_bar wayland WAYLAND_DISPLAY="$sock"
# The log names each client by its address: the bar's is the one that made the toplevel.
bar_client() { grep -a 'rq xdg_toplevel@[0-9]*.set_app_id("barhost")' "$log" | head -n1 | awk '{print $4}'; }
wait_until 20 "toplevel with app id barhost" sh -c "grep -qa 'set_app_id(\"barhost\")' '$log'"
client=$(bar_client)
[ -n "$client" ] || fail "no client in weston's log set the app id barhost"
bar_buffer() { grep -a "client $client rq wl_shm_pool@[0-9]*.create_buffer(.*, 408, 60, 1632, " "$log"; }
wait_until 20 "buffer of 408x60 from the bar" bar_buffer
grep -qa "client $client rq xdg_toplevel@[0-9]*.set_title(\"BarHost\")" "$log" || fail "no title BarHost"
grep -qa "client $client rq zwlr_layer_shell" "$log" && fail "the bar asked for a layer surface"
stop_bar 20
[ "$status" -eq 0 ] || fail "barhost on Wayland exited with $status"
note='barhost: this Wayland compositor offers no layer shell (zwlr_layer_shell_v1): the bar cannot dock at a screen edge here and floats as an ordinary window'
[ "$(cat "$work/wayland.err")" = "$note" ] || fail "stderr on Wayland: $(cat "$work/wayland.err")"
grep -qx 'edge=top' "$config" || fail "the docked edge was not kept: $(cat "$config")"
stop_weston

# --- The same compositor with Xwayland: the bar picks X11 and docks.
sock="barhost-e2e-x-$$"
start_weston "$sock" --xwayland
log="$work/$sock.log"
wait_until 20 "Xwayland display in weston's log" sh -c "grep -qa 'xserver listening on display :[0-9]*' '$log'"
DISPLAY=$(grep -ao 'xserver listening on display :[0-9]*' "$log" | head -n1 | grep -o ':[0-9]*$')
[ -n "$DISPLAY" ] || fail "no Xwayland display in weston's log"
export DISPLAY
run_bar xwayland WAYLAND_DISPLAY="$sock" DISPLAY="$DISPLAY"
docked() {
    find_bar || return 1
    local p
    p=$(xprop -id "$bar" WM_CLASS _NET_WM_WINDOW_TYPE _NET_WM_STRUT_PARTIAL) || return 1
    echo "$p" | grep -qxF 'WM_CLASS(STRING) = "barhost", "barhost"' &&
        echo "$p" | grep -qxF '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DOCK' &&
        echo "$p" | grep -qxF '_NET_WM_STRUT_PARTIAL(CARDINAL) = 0, 0, 60, 0, 0, 0, 0, 0, 0, 407, 0, 0'
}
wait_until 30 "bar docked on Xwayland with its strut" docked
stop_bar 20
[ "$status" -eq 0 ] || fail "barhost on Xwayland exited with $status"
[ ! -s "$work/xwayland.err" ] || fail "stderr on Xwayland: $(cat "$work/xwayland.err")"
stop_weston

echo "PASS"
