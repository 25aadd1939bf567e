#!/usr/bin/env bash
# A clock's settings dialog under a window manager's hands, on a real X server
# with openbox: Alt+F4 (the window manager's close) leaves the dialog open and
# shown; minimised, it comes back at once (it holds the program's input, so
# nothing else could bring it back); the bar's clocks take no input meanwhile;
# after Close, "Clock settings" opens it again. At every step there is at most
# one dialog on the screen. Then the bar ends cleanly on SIGTERM.
#
#   clock_dialog_e2e.sh BARHOST PLUGIN
#
# Exit 77 (skipped) when the tools are missing.
set -u

barhost=$1
plugin=$2
. "$(dirname "$0")/session.sh"
need Xvfb openbox xdotool xprop

start_xvfb 1024x768
start_openbox
config="$work/barhost.conf"

# Two clocks: while the dialog runs, the clock it belongs to takes no input.
cat >"$config" <<EOF
[bar]
clocks=2
edge=floating
alwaysOnTop=false

[clock1]
width=200
height=40
displayType=1

[clock2]
width=200
height=40
displayType=1
EOF

start_bar dialog QT_QPA_PLATFORM=xcb -- --config "$config"
wait_until 20 "bar window" find_bar
bar_x=$X bar_y=$Y bar_w=$WIDTH bar_h=$HEIGHT

dialogs_shown() { xdotool search --onlyvisible --name '^Clock [12]$'; }
one_dialog_shown() { [ "$(dialogs_shown | wc -l)" -eq 1 ]; }
no_dialog_shown() { ! dialogs_shown >/dev/null; }
menu_shown() {
    xdotool search --onlyvisible --classname '^barhost$' | grep -v "^$bar\$" |
        grep -qv "^$(dialogs_shown | head -n1)\$"
}
no_menu_shown() { ! menu_shown; }

right_click() { # X in the bar
    xdo mousemove $((bar_x + $1)) $((bar_y + bar_h / 2)) click 3
}
# clock_settings X: "Clock settings" from the menu of the clock at X in the bar.
clock_settings() {
    right_click "$1"
    wait_until 10 "pop-up menu of the clock at $1" menu_shown
    xdo key c
}
# open_dialog X: the dialog from the clock at X, its window in $dialog.
open_dialog() {
    clock_settings "$1"
    wait_until 10 "settings dialog" one_dialog_shown
    dialog=$(dialogs_shown | head -n1)
    wait_until 10 "keyboard focus on the dialog" has_focus "$dialog"
}
# Alt+F4 leaves the dialog open and on the screen.
alt_f4_keeps_it() {
    xdo key alt+F4
    holds 2 "the dialog on the screen after Alt+F4" one_dialog_shown
    [ "$(dialogs_shown)" = "$dialog" ] || fail "another dialog after Alt+F4"
}


open_dialog 150 # the first clock
alt_f4_keeps_it

xdo windowminimize "$dialog"
# A dialog left minimised fails within the window; one back at once holds.
holds 2 "the dialog on the screen after the window manager minimised it" one_dialog_shown
[ "$(dialogs_shown)" = "$dialog" ] || fail "a new dialog instead of the open one"

right_click 360 # the second clock: the open dialog holds the input
holds 1 "no menu beside the open dialog" no_menu_shown

# The focus starts on Restore; Help is disabled, so Close comes next.
xdo key Tab Return
wait_until 10 "the dialog closed by Close" no_dialog_shown

open_dialog 360 # again, from the second clock
alt_f4_keeps_it
xdo key Tab Return
wait_until 10 "the dialog closed by Close" no_dialog_shown

stop_bar 20
[ "$status" -eq 0 ] || fail "barhost exited with $status"
echo "PASS"
