#!/usr/bin/env bash
# barhost on a desktop of two monitors: one 2560x800 Xvfb screen made into two
# 1280x800 RandR monitors, M1 (primary) on the left and M2 on the right, under
# openbox. A monitor name of no monitor: the primary, one warning, the name
# kept. Docked at M1's right edge, which borders M2: no strip reserved; at its
# outer edges the strut covers M1 alone. A click on the bar, floating or
# docked, leaves the keyboard focus on the terminal one types in. A drag of
# the grip onto M2 keeps the bar there, also after a restart. Docked at M2's
# top: its strut starts on M2 and a maximised window on M1 still reaches the
# top. M2 taken away, the bar goes to M1, floating or docked, and back when
# M2 returns, also at another place. Eight clocks of 400 fit on M2's 1280
# pixels. A second bar at an edge stands beside the first.
#
#   monitors_e2e.sh BARHOST PLUGIN
#
# Exit 77 (skipped) when the tools are missing.
set -u

barhost=$1
plugin=$2
. "$(dirname "$0")/session.sh"
need Xvfb openbox xdotool xprop xrandr xterm wmctrl xwininfo import convert

start_xvfb 2560x800
xrandr --setmonitor '*M1' 1280/338x800/211+0+0 screen >"$work/xrandr.log" 2>&1 ||
    fail "xrandr could not make M1: $(cat "$work/xrandr.log")"
add_m2() {
    xrandr --setmonitor M2 1280/338x800/211+1280+0 none >"$work/xrandr.log" 2>&1 ||
        fail "xrandr could not make M2: $(cat "$work/xrandr.log")"
}
add_m2
start_openbox
config="$work/barhost.conf"

# A terminal on M1 below where the floating bar goes, that has the keyboard.
xterm -T e2e-term -fn fixed -geometry 80x24+100+300 -e sleep 600 &
pids+=($!)
wait_until 20 "terminal" xdotool search --onlyvisible --name '^e2e-term$'
term=$(xdotool search --onlyvisible --name '^e2e-term$' | head -n1)
xdo windowactivate --sync "$term"
wait_until 10 "focus on the terminal" has_focus "$term"

# The maximised terminal's frame: its top in $frame_top, its height in $frame_height.
term_frame() {
    local info extents
    info=$(xwininfo -id "$term") || return 1
    extents=$(xprop -id "$term" _NET_FRAME_EXTENTS) || return 1
    local top height above below
    top=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    above=$(sed 's/.*= *//' <<<"$extents" | cut -d, -f3 | tr -d ' ')
    below=$(sed 's/.*= *//' <<<"$extents" | cut -d, -f4 | tr -d ' ')
    frame_top=$((top - above))
    frame_height=$((height + above + below))
}

strut() { xprop -id "$bar" _NET_WM_STRUT_PARTIAL | sed 's/.*= //'; }
# bar_is "X,Y WxH" [STRUT]: the bar's place and size, and its strut when given.
bar_is() {
    find_bar && [ "$X,$Y ${WIDTH}x$HEIGHT" = "$1" ] || return 1
    [ $# -lt 2 ] || [ "$(strut)" = "$2" ]
}
expect_bar() { # WHAT "X,Y WxH" [STRUT]
    local what=$1
    shift
    local end=$((SECONDS + 10))
    until bar_is "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$end" ]; then
            find_bar
            fail "$what: bar at $X,$Y ${WIDTH}x$HEIGHT, strut $(strut), not $*"
        fi
        sleep 0.1
    done
}

# click_keeps_focus WHAT X Y: with the terminal focused, a click there leaves
# the focus on it.
click_keeps_focus() {
    local before
    xdo windowactivate --sync "$term"
    wait_until 10 "focus on the terminal before the click on the $1" has_focus "$term"
    before=$(xdotool getwindowfocus) || fail "xdotool could not tell the focus"
    xdo mousemove "$2" "$3" click 1
    holds 1 "focus on the terminal after a click on the $1" has_focus "$before"
}

# One clock, its monitor a name that is none of these.
write_one_clock floating
sed -i 's/^alwaysOnTop=false$/&\nmonitor=HDMI-9/' "$config" || fail "cannot name the monitor"
start_bar bar QT_QPA_PLATFORM=xcb -- --config "$config"
# On the primary, centred near its top; said once, naming the file and the name.
expect_bar "a bar of an unknown monitor" "436,40 408x60"
want="barhost: $config: key 'bar/monitor': no monitor 'HDMI-9' (there are: M1, M2); the bar stands on the primary until it comes"
[ "$(cat "$work/bar.err")" = "$want" ] || fail "warning: $(cat "$work/bar.err")"

click_keeps_focus "floating bar's clock" 640 70
click_keeps_focus "floating bar's grip" 440 70

# Docked from the bar's dialog at each of M1's edges: the right one borders M2.
xdo mousemove 640 70 click 3
wait_until 10 "pop-up menu" sh -c "xdotool search --onlyvisible --classname '^barhost\$' | grep -qv '^$bar\$'"
xdo key b
wait_until 10 "bar's dialog" xdotool search --onlyvisible --name '^BarHost settings$'
dialog=$(xdotool search --onlyvisible --name '^BarHost settings$' | head -n1)
wait_until 10 "focus on the dialog" has_focus "$dialog"
xdo key alt+r
expect_bar "docked at M1's right edge" "880,0 400x68" "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"
xdo key alt+l
expect_bar "docked at M1's left edge" "0,0 400x68" "400, 0, 0, 0, 0, 67, 0, 0, 0, 0, 0, 0"
xdo key alt+t
expect_bar "docked at M1's top edge" "0,0 408x60" "0, 0, 60, 0, 0, 0, 0, 0, 0, 407, 0, 0"
xdo key alt+b
expect_bar "docked at M1's bottom edge" "0,740 408x60" "0, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 407"
xdo key alt+f
expect_bar "floating again" "436,40 408x60"
xdo key alt+c
wait_until 10 "dialog closed" sh -c "! xdotool search --onlyvisible --name '^BarHost settings\$'"
wait_until 5 "the unknown monitor's name kept" grep -qx 'monitor=HDMI-9' "$config"

# A drag of the grip onto M2: the bar stays there and M2 becomes its monitor.
xdo mousemove 440 70 mousedown 1 mousemove 900 200 mousemove 1804 330 mouseup 1
expect_bar "dragged onto M2" "1800,300 408x60"
wait_until 5 "M2 kept as the bar's monitor" grep -qx 'monitor=M2' "$config"
stop_bar 20
[ "$status" -eq 0 ] || fail "barhost exited with $status"
grep -qx 'x=1800' "$config" && grep -qx 'y=440' "$config" || fail "kept place: $(grep '^[xy]=' "$config")"
start_bar again QT_QPA_PLATFORM=xcb -- --config "$config"
expect_bar "started again" "1800,300 408x60"
# Its menu opens on M2 by the pointer, not pulled over to the primary.
menu_x() {
    local m
    m=$(xdotool search --onlyvisible --classname '^barhost$' | grep -v "^$bar\$" | head -n1)
    [ -n "$m" ] || return 1
    xdotool getwindowgeometry --shell "$m" | sed -n 's/^X=//p'
}
xdo mousemove 1900 330 click 3
wait_until 10 "pop-up menu on M2's bar" menu_x
shown_at=$(menu_x) || fail "the menu went away before it could be measured"
[ "$shown_at" -ge 1280 ] || fail "the menu of a bar on M2 stands at x=$shown_at, on M1"
xdo key Escape
wait_until 10 "menu closed" sh -c "! xdotool search --onlyvisible --classname '^barhost\$' | grep -qv '^$bar\$'"
# Floating, M2 taken away: the bar stands near the primary's top, and goes
# back to its place on M2 when M2 returns.
xrandr --delmonitor M2 >"$work/xrandr.log" 2>&1 || fail "xrandr could not take M2 away: $(cat "$work/xrandr.log")"
expect_bar "floating with M2 away" "436,40 408x60"
add_m2
expect_bar "floating with M2 back" "1800,300 408x60"
stop_bar 20
[ "$status" -eq 0 ] || fail "barhost started again exited with $status"

# Docked at M2's top: the strut starts on M2, and the terminal maximised on M1
# still reaches the screen's top.
sed -i 's/^edge=.*/edge=top/' "$config" || fail "cannot dock the bar in $config"
wmctrl -i -r "$term" -b add,maximized_vert,maximized_horz || fail "wmctrl could not maximise the terminal"
start_bar top QT_QPA_PLATFORM=xcb -- --config "$config"
expect_bar "docked at M2's top" "1280,0 408x60" "0, 0, 60, 0, 0, 0, 0, 0, 1280, 1687, 0, 0"
term_frame || fail "cannot read the terminal's frame"
[ "$frame_top,$frame_height" = "0,800" ] ||
    fail "the maximised terminal on M1 stands at y=$frame_top, $frame_height high, not 0 and 800"
click_keeps_focus "docked bar's clock" 1380 30
[ -s "$work/top.err" ] && fail "the docked bar said: $(cat "$work/top.err")"

# M2 taken away: the bar docks on M1; M2 back: the bar goes back to it.
xrandr --delmonitor M2 >"$work/xrandr.log" 2>&1 || fail "xrandr could not take M2 away: $(cat "$work/xrandr.log")"
expect_bar "M2 away" "0,0 408x60" "0, 0, 60, 0, 0, 0, 0, 0, 0, 407, 0, 0"
add_m2
expect_bar "M2 back" "1280,0 408x60" "0, 0, 60, 0, 0, 0, 0, 0, 1280, 1687, 0, 0"
# M2 back narrower, its left edge further right: the bar docks anew at its top.
xrandr --delmonitor M2 >"$work/xrandr.log" 2>&1 || fail "xrandr could not take M2 away: $(cat "$work/xrandr.log")"
xrandr --setmonitor M2 1000/264x800/211+1560+0 none >"$work/xrandr.log" 2>&1 ||
    fail "xrandr could not move M2: $(cat "$work/xrandr.log")"
expect_bar "M2 moved" "1560,0 408x60" "0, 0, 60, 0, 0, 0, 0, 0, 1560, 1967, 0, 0"
xrandr --delmonitor M2 >"$work/xrandr.log" 2>&1 || fail "xrandr could not take M2 away: $(cat "$work/xrandr.log")"
add_m2
expect_bar "M2 as it was" "1280,0 408x60" "0, 0, 60, 0, 0, 0, 0, 0, 1280, 1687, 0, 0"
stop_bar 20
[ "$status" -eq 0 ] || fail "the bar docked at M2 exited with $status"
grep -qx 'monitor=M2' "$config" || fail "the monitor's name was not kept: $(grep '^monitor' "$config")"

# Eight clocks of 400 at M2's top: shown smaller (157x23 each) the bar fits
# M2's 1280 pixels, and every clock shows on it, none of the bar's grey.
sed -i 's/^clocks=.*/clocks=8/' "$config" || fail "cannot set eight clocks"
for i in 2 3 4 5 6 7 8; do
    sed -n '/^\[clock1\]/,$p' "$config" | sed "s/^\[clock1\]/[clock$i]/" >>"$work/more"
done
cat "$work/more" >>"$config" || fail "cannot add the clocks"
start_bar eight QT_QPA_PLATFORM=xcb -- --config "$config"
expect_bar "eight clocks at M2's top" "1280,0 1278x23"
read_screen
for i in 0 1 2 3 4 5 6 7; do
    colours_in "157x23+$((1280 + 8 + i * 159))+0"
    [ "$(head -n1 <<<"$colours")" != "#808080" ] || fail "clock $((i + 1)) is not shown: $colours"
done
stop_bar 20
[ "$status" -eq 0 ] || fail "the eight-clock bar exited with $status"

# Two bars at M1's top, both from its start: the second stands beside the
# first, which its strut shows, and reserves its own part of the edge.
printf '[bar]\nclocks=1\nedge=top\nmonitor=M1\n' >"$work/first.conf"
printf '[bar]\nclocks=1\nedge=top\n' >"$work/second.conf"
start_bar first QT_QPA_PLATFORM=xcb -- --config "$work/first.conf"
pids+=("$bar_pid")
expect_bar "the first bar at M1's top" "0,0 408x60" "0, 0, 60, 0, 0, 0, 0, 0, 0, 407, 0, 0"
first=$bar
second_shown() {
    bar=$(xdotool search --onlyvisible --name '^BarHost$' | grep -vx "$first" | head -n1)
    [ -n "$bar" ] && eval "$(xdotool getwindowgeometry --shell "$bar")" &&
        [ "$X,$Y ${WIDTH}x$HEIGHT" = "408,0 408x60" ] &&
        [ "$(strut)" = "0, 0, 60, 0, 0, 0, 0, 0, 408, 815, 0, 0" ]
}
start_bar second QT_QPA_PLATFORM=xcb -- --config "$work/second.conf"
wait_until 10 "the second bar beside the first" second_shown

echo "PASS"
