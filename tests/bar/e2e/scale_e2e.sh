#!/usr/bin/env bash
# barhost on a scaled screen, on its own Xvfb: the settings' logical pixels
# times the screen's scale make the bar's device pixels, under
# QT_SCALE_FACTOR=2 and when the desktop changes its scale while the bar
# runs (Xft/DPI from 96 to 192 through an XSETTINGS daemon), docked strut included.
#
#   scale_e2e.sh BARHOST PLUGIN
#
# Exit 77 (skipped) when the tools are missing.
set -u

barhost=$1
plugin=$2
. "$(dirname "$0")/session.sh"
need Xvfb xsettingsd xdotool xprop

start_xvfb 1280x800
config="$work/barhost.conf"

# bar_is "X,Y WxH"
bar_is() { find_bar && [ "$X,$Y ${WIDTH}x$HEIGHT" = "$1" ]; }

strut_is() {
    find_bar &&
        xprop -id "$bar" _NET_WM_STRUT_PARTIAL | grep -qxF "_NET_WM_STRUT_PARTIAL(CARDINAL) = $1"
}

# Twice the scale from the start: a 400x60 clock is 800x120 device pixels,
# the grip 16; centred, 80 below the top (40 logical).
write_one_clock floating
start_bar doubled QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 -- --config "$config"
wait_until 20 "816x120 bar at QT_SCALE_FACTOR=2" bar_is "232,80 816x120"
stop_bar 20
[ "$status" -eq 0 ] || fail "barhost at QT_SCALE_FACTOR=2 exited with $status"

# The desktop's scale changes under a running bar: an XSETTINGS daemon first
# at 96 dpi (scale 1), then at 192 (scale 2).
echo 'Xft/DPI 98304' >"$work/xsettings.conf"
xsettingsd -c "$work/xsettings.conf" >"$work/xsettingsd.log" 2>&1 &
pids+=($!)
xsettingsd_pid=$!
wait_until 10 "XSETTINGS owner" sh -c "grep -q 'Took ownership' '$work/xsettingsd.log'"

write_one_clock floating
start_bar follows QT_QPA_PLATFORM=xcb -- --config "$config"
wait_until 20 "408x60 bar at scale 1" bar_is "436,40 408x60"
echo 'Xft/DPI 196608' >"$work/xsettings.conf"
kill -HUP "$xsettingsd_pid" || fail "xsettingsd is gone"
wait_until 20 "bar following the scale to 816x120" bar_is "232,80 816x120"
echo 'Xft/DPI 98304' >"$work/xsettings.conf"
kill -HUP "$xsettingsd_pid" || fail "xsettingsd is gone"
wait_until 20 "bar back at 408x60" bar_is "436,40 408x60"
stop_bar 20
[ "$status" -eq 0 ] || fail "barhost exited with $status"

# Docked at the top, the strut follows too.
write_one_clock top
start_bar docked QT_QPA_PLATFORM=xcb -- --config "$config"
wait_until 20 "docked bar at scale 1" bar_is "0,0 408x60"
wait_until 10 "strut of 60" strut_is "0, 0, 60, 0, 0, 0, 0, 0, 0, 407, 0, 0"
echo 'Xft/DPI 196608' >"$work/xsettings.conf"
kill -HUP "$xsettingsd_pid" || fail "xsettingsd is gone"
wait_until 20 "docked bar at scale 2" bar_is "0,0 816x120"
wait_until 10 "strut of 120" strut_is "0, 0, 120, 0, 0, 0, 0, 0, 0, 815, 0, 0"
stop_bar 20
[ "$status" -eq 0 ] || fail "docked barhost exited with $status"

echo "PASS"
