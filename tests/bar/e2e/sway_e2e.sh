#!/usr/bin/env bash
# barhost on sway, a wlroots compositor with the layer shell, headless: the
# bar is a layer surface of its own, not a window of the tree.
#
# - Docked at each of the four edges: the workspace's rect gives up the bar's
#   thickness at that edge, on a second workspace too, and a foot window
#   started then fills what is left, beside the bar.
# - Floating: the bar stands at the place its settings keep, and the clock's
#   pixels there (grim) are what `barhost snapshot` draws for that second. A
#   drag of its grip moves it and the new place is saved. The clock's menu
#   opens the clock's own dialog (a window of the tree): a colour chosen
#   there by keys shows on the bar at once, and is in the file once the
#   dialog is closed. A right click pops up its menu (an xdg_popup of the
#   layer surface) with its lower-left corner at the pointer; Escape takes
#   it away, Up and Return choose Exit.
# - The keyboard's reach (`barhost --open`) on a bar of two clocks: --open bar
#   gives the layer surface the keyboard; Shift+F10 pops up clock 1's menu at
#   clock 1, Escape takes it away, Right and Menu pop up clock 2's at clock 2,
#   whose letter c opens clock 2's dialog, where a colour chosen by keys is
#   saved for clock 2 alone. --open calendar 1 shows the calendar as a window
#   of the tree, which Escape closes; --open clock 1 opens clock 1's dialog.
#   Escape with no menu open ends the reach: Shift+F10 then opens nothing.
# - With Xwayland on and DISPLAY set, the bar still docks natively; its menu,
#   flipped below the pointer at the top edge, opens its settings dialog,
#   where Bottom docks it at the bottom at once, its clock's pixels there a
#   snapshot's; when the
#   compositor goes away, the bar saves its settings, says so in one line and
#   exits with status 1.
#
# sway refuses to run as root: it runs in a user namespace of its own as user
# 1000, with a runtime folder of its own where it makes its Wayland and IPC
# sockets, whose names the test reads from there.
#
# The pointer and keyboard are devices of the test's own (virtual_input):
# headless sway has none, and without them no client is given either.
#
#   sway_e2e.sh BARHOST PLUGIN VIRTUAL_INPUT
#
# Exit 77 (skipped) when sway or one of the tools is missing.
set -u

barhost=$1
plugin=$2
virtual_input=$3
. "$(dirname "$0")/session.sh"
. "$(dirname "$0")/sway_session.sh"
need sway swaymsg jq grim foot unshare convert compare

config="$work/barhost.conf"

# start_pointer: a pointer and a keyboard of the test's own on the seat, used with point.
start_pointer() {
    rm -f "$work/pointer" "$work/pointer.out"
    mkfifo "$work/pointer" || fail "cannot make the pointer's fifo"
    env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$virtual_input" 1280 800 \
        <"$work/pointer" >"$work/pointer.out" 2>"$work/pointer.err" &
    pids+=($!)
    pointer_pid=$!
    exec 7>"$work/pointer"
    wait_until 10 "the test's pointer device" grep -qx ready "$work/pointer.out"
    commands=0
}

# point COMMAND: one command to the pointer device, once the compositor has it.
point() {
    echo "$*" >&7
    commands=$((commands + 1))
    wait_until 10 "the pointer's '$*'" grep -qx "done $commands" "$work/pointer.out"
}

# The tree's windows (views) with an app id or a title, one "app_id|name|x y w h" a line.
views() {
    swaymsg -t get_tree |
        jq -r '.. | objects | select(.type? == "con" or .type? == "floating_con") | select(.pid? != null) | "\(.app_id)|\(.name)|\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"'
}

foot_is() { views | grep -qx "e2e-foot|[^|]*|$1"; }

# docked EDGE RECT: the bar docked at EDGE leaves RECT to the windows.
docked() {
    local edge=$1 rect=$2
    write_one_clock "$edge"
    run_bar "bar-$edge"
    wait_until 20 "workspace 1 of $rect with the bar at the $edge" workspace_is 1 "$rect"
    views | grep -q 'BarHost' && fail "the bar at the $edge is a window of the tree: $(views)"
    env -u DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
        foot --app-id e2e-foot sleep 60 >"$work/foot.out" 2>"$work/foot.log" &
    local foot=$!
    wait_until 20 "a foot window of $rect beside the bar at the $edge" foot_is "$rect"
    kill "$foot" 2>/dev/null && wait "$foot" 2>/dev/null
    swaymsg workspace 2 >/dev/null || fail "swaymsg workspace 2 failed"
    wait_until 10 "workspace 2 of $rect with the bar at the $edge" workspace_is 2 "$rect"
    swaymsg workspace 1 >/dev/null || fail "swaymsg workspace 1 failed"
    stop_bar 20
    [ "$status" -eq 0 ] || fail "barhost docked at the $edge exited with $status"
    [ ! -s "$work/bar-$edge.err" ] || fail "stderr at the $edge: $(cat "$work/bar-$edge.err")"
}

# --- sway without Xwayland: the four edges, then floating.
start_sway plain disable
# The pointer device comes before any bar: a client is given a pointer when
# the seat has one as it connects, or only later when told of a new one.
start_pointer
# pixel_is X Y RRGGBB: the screen shows that colour there.
pixel_is() {
    env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" grim "$work/root.png" &&
        [ "$(convert "$work/root.png" -format "%[hex:u.p{$1,$2}]" info:)" = "$3" ]
}
wait_until 10 "an empty workspace 1 of 1280x800" workspace_is 1 "0 0 1280 800"
docked top "0 60 1280 740"
docked bottom "0 0 1280 740"
docked left "400 0 880 800"
docked right "0 0 880 800"

# Floating at (200, 500), y up: its top 240 from the screen's; the clock
# stands 8 pixels right of the bar's left edge, past the grip.
write_one_clock floating
sed -i 's/^edge=floating$/edge=floating\nx=200\ny=500/' "$config" || fail "cannot write $config"
run_bar floating
wait_until 20 "the clock at 208,240 equal to a snapshot" clock_shows_now 208 240
workspace_is 1 "0 0 1280 800" || fail "a floating bar reserved space: $(workspace_rect 1)"


# The grip (the bar's left 8 pixels) dragged 100 right and 50 up: saved at (300, 550).
point move 203 271
point move 204 270
point press 1
point move 254 245
point move 304 220
point release 1
point move 10 10 # the screen shows the cursor: off the clock
wait_until 10 "the dragged place in the settings" \
    sh -c "grep -qx 'x=300' '$config' && grep -qx 'y=550' '$config'"
wait_until 10 "the clock at 308,190 after the drag" clock_shows_now 308 190

# The clock's own dialog from its menu ('c': Clock settings), a window of the
# tree with the keyboard. Its focus starts on Restore; Help is disabled, so
# Close and then the Background list come next: Up there chooses BROWN (14)
# over PALEGRAY, and the clock on the bar shows it at once. Alt+C closes the
# dialog, and the file keeps the colour.
point move 399 221
point move 400 220
point press 2
point release 2
wait_until 10 "the clock's menu above the pointer" pixel_is 405 160 F0F0F0
point key c
clock_dialog_shown() { views | grep -q '^barhost|Clock 1|'; }
wait_until 20 "clock 1's settings dialog in the tree" clock_dialog_shown
point move 10 10
point key tab
point key tab
point key up
words[3]=14
wait_until 10 "the clock in BROWN at once" clock_shows_now 308 190
point key alt+c
wait_until 10 "clock 1's dialog closed by Alt+C" eval '! clock_dialog_shown'
wait_until 10 "the colour in the settings" grep -qx 'backColor=14' "$config"

# A right click on the clock: the menu pops up with its lower-left corner at
# the pointer (its face, F0F0F0, above the bar); Escape takes it away. Again,
# and Up from no item chooses the last one (Exit, shown in 308CC6); Return
# there ends the bar.
point move 399 221
point move 400 220
point press 2
point release 2
wait_until 10 "the menu above the pointer" pixel_is 405 160 F0F0F0
point key escape
wait_until 10 "the menu gone after Escape" pixel_is 405 160 3F3F3F
point press 2
point release 2
wait_until 10 "the menu above the pointer again" pixel_is 405 160 F0F0F0
point key up
wait_until 10 "Exit chosen by Up" pixel_is 403 216 308CC6
point key return
end=$((SECONDS + 20))
while kill -0 "$bar_pid" 2>/dev/null; do
    [ "$SECONDS" -ge "$end" ] && fail "the bar still runs 20s after Exit in its menu"
    sleep 0.1
done
wait "$bar_pid"
status=$?
bar_pid=""
[ "$status" -eq 0 ] || fail "the bar ended by its menu with $status"
grep -qx 'x=300' "$config" && grep -qx 'y=550' "$config" && grep -qx 'backColor=14' "$config" ||
    fail "the place or the colour was not kept: $(cat "$config")"
words[3]=15

# --- The keyboard's reach into the layer bar (`barhost --open`): two clocks of
# 200x40, floating with the lower-left corner at (100, 500), y up: the bar is
# 100..510 across and 260..300 down; clock 1 stands at 108, clock 2 at 310.
two_clocks() { # N
    printf '[clock%s]\nwidth=200\nheight=40\ndisplayType=1\nbackColor=15\nforeColor=-1\n' "$1"
    printf 'scalePercent=100\nhAlign=2\nvAlign=2\nappearance=56\n'
}
{
    printf '[bar]\nclocks=2\nedge=floating\nx=100\ny=500\nalwaysOnTop=false\n'
    two_clocks 1
    two_clocks 2
    printf 'label=Office\n'
} >"$config"
# ask NAME ARGS...: barhost --open ARGS; its status in $status.
ask() {
    local name=$1
    shift
    env -u DISPLAY HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$barhost" --plugin "$plugin" --config "$config" \
        --open "$@" >"$work/$name.out" 2>"$work/$name.ask"
    status=$?
}
asked() { ask "$@" && [ "$status" -eq 0 ]; }
run_bar reach
wait_until 20 "the bar's keyboard reach" asked reach bar
# The menu pops up with its lower-left corner at the clock's middle: its face
# 60 above that, 5 right of it, where the screen is bare without it.
point key shift+f10
wait_until 10 "clock 1's menu at clock 1 after Shift+F10" pixel_is 213 220 F0F0F0
point key escape
wait_until 10 "clock 1's menu gone after Escape" pixel_is 213 220 3F3F3F
point key right
point key menu
wait_until 10 "clock 2's menu at clock 2 after Right and Menu" pixel_is 415 220 F0F0F0
pixel_is 213 220 3F3F3F || fail "clock 1's menu is shown beside clock 2's"
# Its item by its letter: clock 2's dialog, titled with the clock it edits,
# where a colour chosen by keys goes to clock 2 alone.
point key c
dialog_titled() { views | grep -q "^barhost|$1|"; }
wait_until 20 "clock 2's dialog from its menu" dialog_titled 'Clock 2 — Office'
point key tab
point key tab
point key up
point key alt+c
wait_until 10 "clock 2's dialog closed" eval "! dialog_titled 'Clock 2 — Office'"
wait_until 10 "clock 2's colour in the settings" \
    sh -c "sed -n '/^\[clock2\]/,\$p' '$config' | grep -qx 'backColor=14'"
sed -n '/^\[clock1\]/,/^\[clock2\]/p' "$config" | grep -qx 'backColor=15' ||
    fail "clock 1's colour changed with clock 2's: $(cat "$config")"
# Clock 1's calendar: a window of Qt's, which the compositor places (a
# window of the tree titled with the month it shows); Escape closes it.
month_before=$(date +%Y-%m)
ask calendar calendar 1
[ "$status" -eq 0 ] || fail "--open calendar 1 exited with $status: $(cat "$work/calendar.ask")"
calendar_shown() { dialog_titled "$month_before" || dialog_titled "$(date +%Y-%m)"; }
wait_until 10 "clock 1's calendar in the tree" calendar_shown
[ "$(views | wc -l)" -eq 1 ] || fail "other windows beside the calendar: $(views)"
point key escape
wait_until 10 "the calendar closed by Escape" eval '[ -z "$(views)" ]'
# Clock 1's dialog by its number.
ask dialog clock 1
[ "$status" -eq 0 ] || fail "--open clock 1 exited with $status: $(cat "$work/dialog.ask")"
wait_until 20 "clock 1's dialog by --open" dialog_titled 'Clock 1'
point key alt+c
wait_until 10 "clock 1's dialog closed" eval '[ -z "$(views)" ]'
# The reach again, after the dialog took it: Escape closes the menu, and
# another Escape ends the reach, after which Shift+F10 opens no menu.
ask reach bar
[ "$status" -eq 0 ] || fail "--open bar exited with $status: $(cat "$work/reach.ask")"
point key shift+f10
wait_until 10 "clock 1's menu after --open bar again" pixel_is 213 220 F0F0F0
point key escape
wait_until 10 "clock 1's menu gone after Escape" pixel_is 213 220 3F3F3F
point key escape
point key shift+f10
holds 1 "no menu after the reach ended" pixel_is 213 220 3F3F3F
stop_bar 20
[ "$status" -eq 0 ] || fail "the bar reached by the keyboard exited with $status"

exec 7>&- # the pointer device goes with its input
wait "$pointer_pid" || fail "virtual_input ended with $?: $(cat "$work/pointer.err")"

# --- sway with Xwayland, DISPLAY set: still a layer surface.
start_sway xwayland enable
swaymsg exec "echo \$DISPLAY >$work/xwayland.display" >/dev/null || fail "swaymsg exec failed"
wait_until 10 "the Xwayland display from sway" grep -q '^:[0-9]' "$work/xwayland.display"
start_pointer
write_one_clock top
sed -i 's/^\[bar\]$/[bar]\nalign=center/' "$config" || fail "cannot write $config" # centred, as below
run_bar xwayland DISPLAY="$(cat "$work/xwayland.display")"
wait_until 20 "workspace 1 of 0 60 1280 740 with DISPLAY set" workspace_is 1 "0 60 1280 740"
views | grep -q 'BarHost' && fail "the bar is a window of the tree with Xwayland: $(views)"
point move 10 700
wait_until 20 "the clock at 444,0 equal to a snapshot" clock_shows_now 444 0

# The menu of the bar docked at the top (436..843 across, centred): asked
# for above the pointer, it has no room there and flips below it. Its first
# item opens the bar's settings dialog, a window of the tree; a click on
# Bottom there docks the bar at the bottom at once.
point move 599 31
point move 600 30
point press 2
point release 2
wait_until 10 "the menu flipped below the pointer" pixel_is 620 48 F0F0F0
point move 620 40
point move 620 42
wait_until 10 "the first item chosen under the pointer" pixel_is 603 50 308CC6
point press 1
point release 1
dialog_rect() { views | grep '^barhost|BarHost settings|' | cut -d'|' -f3; }
dialog_shown() { [ -n "$(dialog_rect)" ]; }
wait_until 20 "the bar's settings dialog in the tree" dialog_shown
read -r dx dy _ <<<"$(dialog_rect)"
[ -n "$dx" ] || fail "no rect of the dialog: $(views)"
point move $((dx + 225)) $((dy + 321))
point press 1
point release 1
wait_until 20 "workspace 1 of 0 0 1280 740 with the bar moved to the bottom from its dialog" \
    workspace_is 1 "0 0 1280 740"
point move 10 10
wait_until 10 "the clock at 444,740 at the bottom" clock_shows_now 444 740

# The compositor goes away under the bar: the settings saved, one line, status 1.
sed -i 's/^alwaysOnTop=false$/alwaysOnTop=true/' "$config" # changed behind the bar's back
stop_sway
end=$((SECONDS + 20))
while kill -0 "$bar_pid" 2>/dev/null; do
    [ "$SECONDS" -ge "$end" ] && fail "the bar still runs 20s after its compositor ended"
    sleep 0.1
done
wait "$bar_pid"
status=$?
bar_pid=""
[ "$status" -eq 1 ] || fail "the bar whose compositor ended exited with $status"
# Qt may tell of sway 1.7 sending its dialog a keyboard leave for a surface
# that no longer had the focus (the bar's menu took the keyboard and gave it
# back): a line about the compositor, not about the bar.
said=$(grep -v '^qt.qpa.wayland: Ignoring unexpected wl_keyboard.leave event' "$work/xwayland.err")
[ "$said" = "barhost: the Wayland display '$WAYLAND_DISPLAY' went away; the settings are saved in $config" ] ||
    fail "stderr when the compositor ended: $(cat "$work/xwayland.err")"
grep -qx 'alwaysOnTop=false' "$config" && grep -qx 'edge=bottom' "$config" ||
    fail "the bar's settings were not saved: $(cat "$config")"

echo "PASS"
