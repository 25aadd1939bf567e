#!/usr/bin/env bash
# A clock's settings dialog under the keyboard alone, on a real X server with
# real key presses: Tab to the Background list, Down and Up change the colour
# and the clock shows each one while the dialog is open; the same on the
# Foreground list; Escape leaves the dialog open; Space on Restore restores;
# Enter on Close closes. After every Tab the dialog's picture changes (the
# focus shows). The saved file holds what was chosen last.
#
#   keyboard_e2e.sh BARHOST PLUGIN
#
# Exit 77 (skipped) when the tools are missing.
set -u

barhost=$1
plugin=$2
. "$(dirname "$0")/session.sh"
need Xvfb xdotool import convert compare

start_xvfb 1024x768
config="$work/barhost.conf"

# Green on black to start with: GREEN is row 5 of the lists, BLACK row 1.
cat >"$config" <<EOF
[bar]
clocks=1
edge=floating
alwaysOnTop=false

[clock1]
width=400
height=60
displayType=1
backColor=4
foreColor=-1
scalePercent=100
hAlign=1
vAlign=1
appearance=63
EOF

start_bar keys QT_QPA_PLATFORM=xcb -- --config "$config"
wait_until 20 "bar window" find_bar
bar_x=$X bar_y=$Y bar_w=$WIDTH bar_h=$HEIGHT

# The clock's colours (the bar without its grip) in $colours, one "#RRGGBB" a
# line; the most frequent is the background, the digits are the foreground.
clock_is() { # BACKGROUND FOREGROUND [ABSENT]
    read_screen
    colours_in "400x${bar_h}+$((bar_x + bar_w - 400))+$bar_y"
    [ "${colours%%$'\n'*}" = "$1" ] || return 1
    grep -qx "$2" <<<"$colours" || return 1
    [ -z "${3:-}" ] || ! grep -qx "$3" <<<"$colours"
}

wait_until 10 "green clock with black digits" clock_is '#00FF00' '#000000'

xdo mousemove $((bar_x + bar_w - 60)) $((bar_y + bar_h / 2)) click 3
wait_until 10 "pop-up menu" sh -c \
    "xdotool search --onlyvisible --classname '^barhost\$' | grep -qv '^$bar\$'"
xdo key c
wait_until 10 "settings dialog" xdotool search --onlyvisible --name '^Clock 1$'
dialog=$(xdotool search --onlyvisible --name '^Clock 1$' | head -n1)
[ -n "$dialog" ] || fail "the settings dialog went away before it could be read"
wait_until 10 "keyboard focus on the dialog" has_focus "$dialog"

shot=0
import -window "$dialog" "$work/shot0.png" || fail "no picture of the dialog"
# The dialog's picture before and after a key; a Tab must change it. compare
# exits 0 for the same picture, 1 for a different one, 2 when it could not
# compare: that is no change, and fails the test.
changed_since() { # FILE
    import -window "$dialog" "$work/now.png" || fail "no picture of the dialog (import: $?)"
    local differing status
    differing=$(compare -metric AE "$1" "$work/now.png" null: 2>&1 >/dev/null)
    status=$?
    case $status in
    0) return 1 ;;
    1) return 0 ;;
    *) fail "compare could not compare $1 with the dialog (status $status): $differing" ;;
    esac
}
tab() { # [shift]
    local key=Tab
    [ "${1:-}" = shift ] && key=shift+Tab
    xdo key "$key"
    wait_until 10 "the focus shown after $key number $((shot + 1))" changed_since "$work/shot$shot.png"
    sleep 0.2 # a last repaint of the control that lost the focus
    shot=$((shot + 1))
    import -window "$dialog" "$work/shot$shot.png" || fail "no picture of the dialog"
}
key() { # KEY BACK FORE [ABSENT]
    xdo key "$1"
    wait_until 10 "clock $2 on $3 after $1" clock_is "$2" "$3" "${4:-}"
    import -window "$dialog" "$work/shot$shot.png" || fail "no picture of the dialog"
}

# The focus starts on Restore; Help is disabled, so Close and then the
# Background list come next.
tab
tab
key Down '#00FFFF' '#000000' # CYAN
key Up '#00FF00' '#000000'   # GREEN
key Down '#00FFFF' '#000000'
tab # the Foreground list
key Down '#00FFFF' '#0000FF' '#000000' # BLUE
key Up '#00FFFF' '#000000' '#0000FF'   # BLACK
key Down '#00FFFF' '#0000FF'
key Down '#00FFFF' '#FF0000' '#0000FF' # RED
# Escape is DID_CANCEL, which this dialog does not act on: the same dialog
# stays shown, at every look for 2 s.
dialog_shown() { xdotool search --onlyvisible --name '^Clock 1$' | grep -qx "$dialog"; }
xdo key Escape
holds 2 "the dialog shown after Escape" dialog_shown
import -window "$dialog" "$work/shot$shot.png" || fail "no picture of the dialog"
# Back over the Background list and Close to Restore; Space restores.
tab shift
tab shift
tab shift
key space '#00FF00' '#000000' '#FF0000'
# Once more, then Close with Enter.
tab
tab
key Down '#00FFFF' '#000000'
tab
key Down '#00FFFF' '#0000FF'
key Down '#00FFFF' '#FF0000'
tab shift
tab shift
xdo key Return
wait_until 10 "dialog closed by Enter on Close" sh -c \
    "! xdotool search --onlyvisible --name '^Clock 1\$'"
clock_is '#00FFFF' '#FF0000' || fail "the clock lost the colours chosen"

stop_bar 20
[ "$status" -eq 0 ] || fail "barhost exited with $status"
grep -qx 'backColor=5' "$config" || fail "saved file has no backColor=5: $(cat "$config")"
grep -qx 'foreColor=2' "$config" || fail "saved file has no foreColor=2: $(cat "$config")"
echo "PASS"
