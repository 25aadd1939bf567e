#!/usr/bin/env bash
# `barhost --open` and the keyboard on the bar, on a real X server with
# openbox. Without a bar on the settings it says so in one line, status 1.
# With one: `--open clock 2` opens clock 2's dialog; a clock that the bar does
# not show is one line, status 1; `--open calendar 1` opens clock 1's
# calendar. `--open bar` gives the bar the keyboard even though its WM_HINTS
# say it takes no input (the window manager then never gives it the focus);
# Shift+F10 opens the first clock's menu at that clock, Right and then the
# menu key open the second's at the second.
#
#   open_e2e.sh BARHOST PLUGIN
#
# Exit 77 (skipped) when the tools are missing.
set -u

barhost=$1
plugin=$2
. "$(dirname "$0")/session.sh"
need Xvfb xdotool openbox xprop

start_xvfb 1024x768
start_openbox
config="$work/barhost.conf"
clock() { # N
    printf '[clock%s]\nwidth=200\nheight=40\ndisplayType=1\nbackColor=15\nforeColor=-1\n' "$1"
    printf 'scalePercent=100\nhAlign=2\nvAlign=2\nappearance=56\n'
}
{
    printf '[bar]\nclocks=2\nedge=floating\nx=100\ny=300\nalwaysOnTop=false\n'
    clock 1
    clock 2
    printf 'label=Office\n'
} >"$config"

# ask NAME ARGS...: barhost --open ARGS on these settings; status in $status,
# its output in NAME.out and NAME.err.
ask() {
    local name=$1
    shift
    env -u QT_QPA_PLATFORM HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_RUNTIME_DIR="$work/runtime" "$barhost" --plugin "$plugin" --config "$config" \
        --open "$@" >"$work/$name.out" 2>"$work/$name.ask"
    status=$?
}
# one_line NAME TEXT: NAME said exactly TEXT on stderr and nothing on stdout.
one_line() {
    [ ! -s "$work/$1.out" ] || fail "$1 wrote on stdout: $(cat "$work/$1.out")"
    [ "$(cat "$work/$1.ask")" = "$2" ] || fail "$1 said '$(cat "$work/$1.ask")', not '$2'"
}

ask none bar
[ "$status" -eq 1 ] || fail "--open without a bar exited with $status"
one_line none "barhost: no bar runs with $config"

start_bar open -- --config "$config"
wait_until 20 "bar window" find_bar
bar_x=$X bar_y=$Y

# The shown windows of the program other than the bar: dialogs, menus, the calendar.
others() { xdotool search --onlyvisible --classname '^barhost$' | grep -vx "$bar"; }
no_others() { ! others; }
# other_at X0 X1: another window whose left edge is within [X0, X1).
other_at() {
    local w x
    for w in $(others); do
        eval "$(xdotool getwindowgeometry --shell "$w")" || return 1
        x=$X
        [ "$x" -ge "$1" ] && [ "$x" -lt "$2" ] && return 0
    done
    return 1
}

ask missing clock 3
[ "$status" -eq 1 ] || fail "--open clock 3 of two exited with $status"
one_line missing "barhost: the bar shows 2 clocks; there is no clock 3"

ask calendar calendar 1
[ "$status" -eq 0 ] || fail "--open calendar 1 exited with $status: $(cat "$work/calendar.ask")"
wait_until 10 "clock 1's calendar under it" other_at $((bar_x + 8)) $((bar_x + 9))
xdo key Escape
wait_until 5 "the calendar closed" no_others

# The clock's dialog, titled with the clock it edits: "Clock 2 — Office".
ask dialog clock 2
[ "$status" -eq 0 ] || fail "--open clock 2 exited with $status: $(cat "$work/dialog.ask")"
dialog_shown() { [ -n "$(xdotool search --onlyvisible --name '^Clock 2 .* Office$')" ]; }
wait_until 10 "clock 2's dialog" dialog_shown
dialog=$(xdotool search --onlyvisible --name '^Clock 2 .* Office$' | head -n1)
# Close ends it; Enter presses the focused button only, so the keys go by name.
xdo windowactivate --sync "$dialog"
wait_until 5 "the dialog's focus" has_focus "$dialog"
xdo key alt+c
wait_until 10 "the dialog closed" no_others

# The globally active model of input: no focus from the window manager.
xprop -id "$bar" -f WM_HINTS 32iiiiiiiii -set WM_HINTS '1, 0, 0, 0, 0, 0, 0, 0, 0' ||
    fail "cannot set the bar's WM_HINTS"
ask bar bar
[ "$status" -eq 0 ] || fail "--open bar exited with $status: $(cat "$work/bar.ask")"
wait_until 10 "the bar's keyboard focus" has_focus "$bar"
xdo key shift+F10
wait_until 10 "clock 1's menu at clock 1" other_at $((bar_x + 8)) $((bar_x + 8 + 200))
xdo key Escape
wait_until 5 "the menu closed" no_others
wait_until 5 "the bar's keyboard focus back" has_focus "$bar"
xdo key Right Menu
wait_until 10 "clock 2's menu at clock 2" other_at $((bar_x + 8 + 202)) $((bar_x + 8 + 402))
xdo key Escape
wait_until 5 "the menu closed" no_others

stop_bar 20
[ "$status" -eq 0 ] || fail "barhost exited with $status on SIGTERM"
echo "PASS"
