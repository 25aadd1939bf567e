#!/usr/bin/env bash
# barhost on a real X server, driven by real input: a right-click on the clock,
# "Clock settings" from its menu (a dialog the bar titles "Clock 1"), another
# background colour chosen from the dialog's list, Close, then "Exit BarHost"
# from the menu. The saved file must
# hold the new colour and a restarted bar must show it. A docked bar must carry
# the dock type, its strut and the keep-above state. The window manager's close
# (WM_DELETE_WINDOW) ends the bar as Exit does; the X server going away ends
# it with its settings saved.
#
#   bar_e2e.sh BARHOST PLUGIN [SHOTS_DIR]
#
# With SHOTS_DIR the bar and the open settings dialog are also written there
# as bar.png and settings.png. Exit 77 (skipped) when the X tools are missing.
# WM_DELETE_WINDOW names the helper that sends the close (default: the one
# built beside BARHOST).
set -u

barhost=$1
plugin=$2
shots=${3:-}
wm_delete=${WM_DELETE_WINDOW:-$(dirname "$barhost")/../tests/wm_delete_window}

. "$(dirname "$0")/session.sh"
need Xvfb xdotool xdpyinfo xprop xwininfo import convert "$wm_delete"
config="$work/barhost.conf"

# show_bar: barhost on the settings file, its output in bar.out and bar.err;
# waits for the bar and reads its place and size.
show_bar() {
    start_bar bar QT_QPA_PLATFORM=xcb -- --config "$config"
    wait_until 20 "bar window" find_bar
    bar_x=$X bar_y=$Y bar_w=$WIDTH bar_h=$HEIGHT
}

# wait_exit SECONDS: the bar's exit status in $status.
wait_exit() {
    local end=$((SECONDS + $1))
    while kill -0 "$bar_pid" 2>/dev/null; do
        [ "$SECONDS" -ge "$end" ] && fail "barhost still running after ${1}s"
        sleep 0.1
    done
    wait "$bar_pid"
    status=$?
    bar_pid=""
}

# Visible top-level windows of the program other than the bar: the menu.
other_window_shown() {
    xdotool search --onlyvisible --classname '^barhost$' | grep -qv "^$bar\$"
}

no_window_named() { ! xdotool search --onlyvisible --name "$1"; }

# The most frequent colour of the clock (the bar without its grip), #RRGGBB.
clock_shows() {
    local clock_w=400
    read_screen
    colours_in "${clock_w}x${bar_h}+$((bar_x + bar_w - clock_w))+$bar_y"
    [ "${colours%%$'\n'*}" = "$1" ]
}

# open_menu WHEN: a right-click at one spot of the clock. Two of them within
# the double-click time (a quick run closes the dialog that soon) make a
# double-click, whose second release is a click as well: the menu comes.
open_menu() {
    xdo mousemove $((bar_x + bar_w - 60)) $((bar_y + bar_h / 2)) click 3
    wait_until 10 "pop-up menu after a right-click $1" other_window_shown
}

start_xvfb 1024x768
xvfb_pid=${pids[-1]}

# A new clock: the plug-in's defaults, pale grey (#CCCCCC).
cat >"$config" <<EOF
[bar]
clocks=1
edge=floating
alwaysOnTop=false

[clock1]
width=400
height=60
displayType=0
backColor=0
foreColor=0
scalePercent=0
hAlign=0
vAlign=0
appearance=0
EOF

show_bar
wait_until 10 "pale grey clock" clock_shows '#CCCCCC'
if [ -n "$shots" ]; then
    import -window "$bar" "$shots/bar.png" || fail "no picture of the bar for $shots"
fi

open_menu "on a new bar"
xdo key c
wait_until 10 "settings dialog" xdotool search --onlyvisible --name '^Clock 1$'
dialog=$(xdotool search --onlyvisible --name '^Clock 1$' | head -n1)
[ -n "$dialog" ] || fail "the settings dialog went away before it could be read"
wait_until 10 "keyboard focus on the dialog" has_focus "$dialog"
# Focus starts on Restore; Help is disabled, so two tabs reach the Background list.
xdo key Tab Tab alt+Down
wait_until 10 "open Background list" \
    sh -c "xdotool search --onlyvisible --classname '^barhost\$' | grep -v -e '^$bar\$' -e '^$dialog\$'"
# The list starts at PALEGRAY; BLUE is the third entry from the top.
xdo key Home Down Down Return
wait_until 10 "blue clock while the dialog is open" clock_shows '#0000FF'
if [ -n "$shots" ]; then
    import -window "$dialog" "$shots/settings.png" || fail "no picture of the dialog for $shots"
fi
xdo key alt+c
wait_until 10 "dialog closed" no_window_named '^Clock 1$'

open_menu "after the dialog closed"
xdo key e
wait_exit 20
[ "$status" -eq 0 ] || fail "barhost exited with $status after Exit BarHost"

grep -qx 'backColor=1' "$config" || fail "saved file has no backColor=1: $(cat "$config")"
grep -qx 'displayType=1' "$config" || fail "saved file has no displayType=1: $(cat "$config")"

# The restarted bar shows the saved colour.
show_bar
wait_until 10 "blue clock after a restart" clock_shows '#0000FF'

# A quick drag of the grip moves the bar by exactly the pointer's way, and the
# place is kept: x from the left, y of the bottom edge from the screen's bottom.
screen=$(xdpyinfo) || fail "xdpyinfo could not read the display"
screen_h=$(sed -n 's/^ *dimensions: *[0-9]*x\([0-9]*\) pixels.*/\1/p' <<<"$screen")
[ -n "$screen_h" ] || fail "no screen height in: $screen"
xdo mousemove $((bar_x + 4)) $((bar_y + bar_h / 2)) mousedown 1 \
    mousemove $((bar_x + 54)) $((bar_y + bar_h / 2 + 20)) \
    mousemove $((bar_x + 104)) $((bar_y + bar_h / 2 + 50)) mouseup 1
bar_at() { find_bar && [ "$X,$Y" = "$1" ]; }
wait_until 10 "bar dragged by 100,50" bar_at "$((bar_x + 100)),$((bar_y + 50))"
kill -TERM "$bar_pid" || fail "barhost was gone before its SIGTERM"
wait_exit 20
[ "$status" -eq 0 ] || fail "barhost exited with $status on SIGTERM"
grep -qx "x=$((bar_x + 100))" "$config" || fail "no x=$((bar_x + 100)) in: $(cat "$config")"
grep -qx "y=$((screen_h - bar_y - 50 - bar_h))" "$config" ||
    fail "no y=$((screen_h - bar_y - 50 - bar_h)) in: $(cat "$config")"

# Docked at the top: the dock type, a strut as tall as the bar across its width,
# kept above.
sed -i 's/^edge=.*/edge=top/' "$config" || fail "cannot change the edge in $config"
show_bar
[ "$bar_x,$bar_y" = "0,0" ] || fail "docked bar at $bar_x,$bar_y, not at the top-left corner"
props=$(xprop -id "$bar") || fail "xprop could not read the bar's properties"
echo "$props" | grep -q '^_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DOCK$' ||
    fail "no dock type: $props"
strut="_NET_WM_STRUT_PARTIAL(CARDINAL) = 0, 0, $bar_h, 0, 0, 0, 0, 0, 0, $((bar_w - 1)), 0, 0"
echo "$props" | grep -qxF "$strut" || fail "expected $strut in: $props"
echo "$props" | grep -q '^_NET_WM_STATE(ATOM) = .*_NET_WM_STATE_ABOVE' || fail "not kept above: $props"
kill -TERM "$bar_pid" || fail "the docked barhost was gone before its SIGTERM"
wait_exit 20
[ "$status" -eq 0 ] || fail "docked barhost exited with $status on SIGTERM"

# The window manager's close is Exit: the settings saved (the file was taken
# away to see it written again) and status 0.
sed -i 's/^edge=.*/edge=floating/' "$config" || fail "cannot change the edge in $config"
show_bar
rm -f "$config" || fail "cannot take $config away"
"$wm_delete" "$bar" || fail "could not send WM_DELETE_WINDOW to $bar"
wait_exit 20
[ "$status" -eq 0 ] || fail "barhost exited with $status after WM_DELETE_WINDOW"
grep -qx 'backColor=1' "$config" || fail "not saved at the window manager's close"
[ -s "$work/bar.err" ] && fail "unexpected output at the window manager's close"

# A second bar on the same settings is refused while the first runs.
show_bar
first_pid=$bar_pid
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$barhost" --plugin "$plugin" \
    --config "$config" >"$work/second.out" 2>"$work/second.err"
second=$?
[ "$second" -eq 1 ] || fail "a second bar on the same file exited with $second"
[ "$(cat "$work/second.err")" = "barhost: a bar already runs with $config (process $first_pid)" ] ||
    fail "second bar said: $(cat "$work/second.err")"

# The X server goes away under the bar: the settings are saved, one line, exit 1.
rm -f "$config" || fail "cannot take $config away"
kill "$xvfb_pid" || fail "Xvfb was gone before the test ended it"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
wait_exit 20
[ "$status" -eq 1 ] || fail "barhost exited with $status when the X server went away"
[ "$(cat "$work/bar.err")" = "barhost: the display '$DISPLAY' went away; the settings are saved in $config" ] ||
    fail "expected one line on the lost display, got: $(cat "$work/bar.err")"
grep -qx 'backColor=1' "$config" || fail "not saved when the X server went away"

echo "PASS"
