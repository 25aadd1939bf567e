#!/usr/bin/env bash
# barhost's layer surface on the output its settings name (monitor=), on
# sway, headless:
#
# - Named but not there: one line naming the file and the name, the bar on
#   the first output at the end of its top edge (align=end); the output comes
#   (swaymsg create_output): the bar goes to it, at the end of its top edge,
#   and the first output's workspace has its whole rect again.
# - span=true at the bottom of the second output: its whole edge.
# - The first output's scale changes under the bar: it follows, its clock
#   drawn at device resolution.
# - An output that goes away: headless sway 1.7 cannot disable an output (its
#   backend refuses the commit), so a sway nested in it, with outputs that are
#   windows of the outer one, makes the output that comes and goes: the bar
#   named for it stands on the first one, goes to it when it comes, and comes
#   back to the first when its window is closed. The name stays in the file.
#
#   sway_outputs_e2e.sh BARHOST PLUGIN
#
# Exit 77 (skipped) when sway or one of the tools is missing.
set -u

barhost=$1
plugin=$2
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/sway_session.sh"
need sway swaymsg jq grim unshare convert compare

config="$work/barhost.conf"

# one_clock EDGE KEY=VALUE...: write_one_clock with more [bar] keys.
one_clock() {
    local edge=$1 key
    shift
    write_one_clock "$edge"
    for key in "$@"; do
        sed -i "s/^\[bar\]$/[bar]\n$key/" "$config" || fail "cannot write $config"
    done
}

# said NAME LINE: the bar's stderr is that one line.
said() {
    [ "$(cat "$work/$1.err")" = "$2" ] || fail "stderr of $1: $(cat "$work/$1.err")"
}

stopped() {
    stop_bar 20
    [ "$status" -eq 0 ] || fail "barhost ($1) exited with $status"
}

# pixel_of OUTPUT X Y: that output's colour there (RRGGBB).
pixel_of() {
    env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" grim -o "$1" "$work/out.png" ||
        fail "grim could not read $1"
    convert "$work/out.png" -format "%[hex:u.p{$2,$3}]" info:
}
pixel_is() { [ "$(pixel_of "$1" "$2" "$3")" = "$4" ]; }

# Windows of the outer sway float: an output of the nested one keeps its size
# when another comes.
start_sway outer disable 'for_window [app_id="wlroots"] floating enable'
wait_until 10 "an empty workspace 1 of 1280x800" workspace_is 1 "0 0 1280 800"

# --- HEADLESS-2 named before it is there, then made.
one_clock top monitor=HEADLESS-2 align=end
run_bar absent
wait_until 20 "workspace 1 of 0 60 1280 740 with the bar on HEADLESS-1" \
    workspace_is 1 "0 60 1280 740"
# The bar (408 wide: an 8 pixel grip, then the clock) at the end of the edge.
wait_until 20 "the clock at 880,0 of HEADLESS-1" clock_shows_now 880 0 HEADLESS-1
said absent "barhost: $config: key 'bar/monitor': no monitor 'HEADLESS-2' (there are: HEADLESS-1); the bar stands on the primary until it comes"

swaymsg create_output >/dev/null || fail "swaymsg create_output failed"
wait_until 20 "workspace 2 of 1280 60 1920 1020 with the bar on HEADLESS-2" \
    workspace_is 2 "1280 60 1920 1020"
wait_until 10 "workspace 1 of 0 0 1280 800 once the bar left" workspace_is 1 "0 0 1280 800"
wait_until 20 "the clock at 1520,0 of HEADLESS-2" clock_shows_now 1520 0 HEADLESS-2
stopped absent
grep -qx 'monitor=HEADLESS-2' "$config" || fail "the monitor's name was not kept: $(cat "$config")"

# --- span=true at the bottom of HEADLESS-2: the clock at its start, the bar's
# face to the edge's end.
one_clock bottom monitor=HEADLESS-2 span=true align=start
run_bar span
wait_until 20 "workspace 2 of 1280 0 1920 1020 with the bar spanning" \
    workspace_is 2 "1280 0 1920 1020"
wait_until 20 "the clock at 8,1020 of HEADLESS-2" clock_shows_now 8 1020 HEADLESS-2
face=$(pixel_of HEADLESS-2 1000 1030)
[ "$face" != "3F3F3F" ] || fail "no bar at 1000,1030 of HEADLESS-2: the desktop's colour"
pixel_is HEADLESS-2 1919 1030 "$face" || fail "the bar does not reach the end of its edge"
pixel_is HEADLESS-1 640 790 3F3F3F || fail "the bar spans HEADLESS-1 too"
workspace_is 1 "0 0 1280 800" || fail "workspace 1 shrank: $(workspace_rect 1)"
stopped span
[ ! -s "$work/span.err" ] || fail "stderr: $(cat "$work/span.err")"

# --- HEADLESS-1's scale goes to 2 under the bar docked at its top, and back:
# its layer surface follows, the workspace gives up 60 units (120 device
# pixels), and the clock is drawn at device resolution, 800x120, as a
# snapshot of that size.
one_clock top monitor=HEADLESS-1
run_bar scaled
wait_until 20 "the clock at 8,0 of HEADLESS-1" clock_shows_now 8 0 HEADLESS-1
swaymsg output HEADLESS-1 scale 2 >/dev/null || fail "swaymsg output HEADLESS-1 scale 2 failed"
wait_until 20 "workspace 1 of 0 60 640 340 at scale 2" workspace_is 1 "0 60 640 340"
clock_size=800x120
wait_until 20 "the clock of 800x120 at 16,0 of HEADLESS-1" clock_shows_now 16 0 HEADLESS-1
swaymsg output HEADLESS-1 scale 1 >/dev/null || fail "swaymsg output HEADLESS-1 scale 1 failed"
wait_until 20 "workspace 1 of 0 60 1280 740 at scale 1 again" workspace_is 1 "0 60 1280 740"
clock_size=400x60
wait_until 20 "the clock at 8,0 of HEADLESS-1 at scale 1 again" clock_shows_now 8 0 HEADLESS-1
stopped scaled
[ ! -s "$work/scaled.err" ] || fail "stderr: $(cat "$work/scaled.err")"

# --- A sway nested in this one (its outputs WL-1 and WL-2 are 1280x720
# windows here, side by side in its layout). The bar is named for WL-3.
outer_runtime=$runtime outer_display=$WAYLAND_DISPLAY outer_sock=$SWAYSOCK
runtime="$work/nested"
mkdir -p "$runtime" && chmod 700 "$runtime" || fail "cannot make $runtime"
printf 'xwayland disable\ndefault_border none\n' >"$work/nested.conf"
env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DISPLAY="$outer_runtime/$outer_display" WLR_BACKENDS=wayland WLR_WL_OUTPUTS=2 \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    unshare -U --map-user=1000 --map-group=1000 sway -c "$work/nested.conf" \
    >"$work/nested.log" 2>&1 &
pids+=($!)
wait_until 20 "the nested sway's sockets" sway_sockets
outputs_are() { [ "$(swaymsg -t get_outputs | jq -r '[.[].name] | join(" ")')" = "$1" ]; }
wait_until 20 "WL-1 and WL-2 in the nested sway" outputs_are "WL-1 WL-2"

one_clock top monitor=WL-3
run_bar nested
wait_until 20 "nested workspace 1 of 0 60 1280 660 with the bar on WL-1" \
    workspace_is 1 "0 60 1280 660"
said nested "barhost: $config: key 'bar/monitor': no monitor 'WL-3' (there are: WL-1, WL-2); the bar stands on the primary until it comes"
swaymsg create_output >/dev/null || fail "swaymsg create_output failed in the nested sway"
wait_until 20 "nested workspace 3 of 2560 60 1280 660 with the bar on WL-3" \
    workspace_is 3 "2560 60 1280 660"
wait_until 10 "nested workspace 1 of 0 0 1280 720 once the bar left" workspace_is 1 "0 0 1280 720"
# WL-3's window closed in the outer sway: the output is gone.
swaymsg -s "$outer_sock" '[title="wlroots - WL-3"] kill' >/dev/null || fail "cannot close WL-3's window"
wait_until 20 "WL-3 gone" outputs_are "WL-1 WL-2"
wait_until 20 "nested workspace 1 of 0 60 1280 660 with the bar back on WL-1" \
    workspace_is 1 "0 60 1280 660"
workspace_is 2 "1280 0 1280 720" || fail "nested workspace 2 shrank: $(workspace_rect 2)"
kill -0 "$bar_pid" 2>/dev/null || fail "the bar ended when its output went"
stopped nested
grep -qx 'monitor=WL-3' "$config" || fail "the monitor's name was not kept: $(cat "$config")"

echo "PASS"
