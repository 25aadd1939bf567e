#!/usr/bin/env bash
# barhost as a desktop citizen under an EWMH window manager (openbox) on its
# own Xvfb: its window class and icon, its own background around a thinner
# clock and in the gaps (read from the screen's pixels), every edge chosen in
# its dialog applied at once with the dock type, the strut and the work area,
# a side bar stacking its clocks, floating again, a drag that the window
# manager stops short and the place kept where it stopped, and a bar wider
# than the screen that keeps its grip on it.
#
#   dock_e2e.sh BARHOST PLUGIN [SHOTS_DIR]
#
# With SHOTS_DIR the bar of three clocks is written there as bar.png.
# Exit 77 (skipped) when the tools are missing.
set -u

barhost=$1
plugin=$2
shots=${3:-}
. "$(dirname "$0")/session.sh"
need Xvfb openbox xdotool xprop import convert compare

start_xvfb 1280x800
start_openbox
config="$work/barhost.conf"

# clock_words TYPE BACK FORE APPEARANCE
clock_words() {
    printf 'displayType=%s\nbackColor=%s\nforeColor=%s\nscalePercent=100\n' "$1" "$2" "$3"
    printf 'hAlign=2\nvAlign=2\nappearance=%s\n' "$4"
}

# Three clocks, the middle one thinner: 200x48, 150x28, 200x48.
cat >"$config" <<EOF
[bar]
clocks=3
edge=floating
alwaysOnTop=false

[clock1]
width=200
height=48
$(clock_words 1 15 -1 0x38)

[clock2]
width=150
height=28
$(clock_words 2 1 -2 0x1b)

[clock3]
width=200
height=48
$(clock_words 1 -1 4 0x07)
EOF

start_bar bar QT_QPA_PLATFORM=xcb -- --config "$config"
wait_until 20 "bar window" find_bar

# The class a desktop matches to barhost.desktop, and a normal floating window.
props=$(xprop -id "$bar" WM_CLASS _NET_WM_WINDOW_TYPE _NET_WM_STRUT_PARTIAL)
echo "$props" | grep -qxF 'WM_CLASS(STRING) = "barhost", "barhost"' || fail "class: $props"
echo "$props" | grep -qxF '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL' ||
    fail "floating type: $props"
echo "$props" | grep -qxF '_NET_WM_STRUT_PARTIAL:  not found.' || fail "floating strut: $props"

# The window's icon is what `barhost snapshot --icon` draws, pixel for pixel.
icon=$(xprop -id "$bar" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON) ||
    fail "xprop could not read the icon"
sed 's/^_NET_WM_ICON=//' <<<"$icon" | tr -d ' ' | tr ',' '\n' >"$work/icon.numbers"
awk 'NR == 1 { w = $1 } NR == 2 { print "P3\n" w " " $1 "\n255" }
     NR > 2 { printf "%d %d %d\n", int($1 / 65536) % 256, int($1 / 256) % 256, $1 % 256 }' \
    "$work/icon.numbers" >"$work/icon-x11.ppm" || fail "awk could not make the icon's picture"
QT_QPA_PLATFORM=offscreen "$barhost" snapshot --icon --plugin "$plugin" -o "$work/icon.png" ||
    fail "snapshot --icon failed"
[ "$(head -n2 "$work/icon.numbers" | tr '\n' ' ')" = "64 64 " ] || fail "icon is not 64x64"
diff_pixels=$(compare -metric AE "$work/icon.png" "$work/icon-x11.ppm" null: 2>&1)
compared=$?
[ "$compared" -le 1 ] || fail "compare could not compare the icons (status $compared): $diff_pixels"
[ "$compared" -eq 0 ] && [ "$diff_pixels" = "0" ] ||
    fail "the window's icon differs from snapshot --icon in $diff_pixels pixels"

# The bar's own grey (#808080) in the gaps and above and below the thinner clock.
[ "$WIDTH,$HEIGHT" = "562,48" ] || fail "bar of three clocks is ${WIDTH}x$HEIGHT, not 562x48"
read_screen
for area in "2x48+$((X + 208))+$Y" "2x48+$((X + 360))+$Y" "150x10+$((X + 210))+$Y" \
    "150x10+$((X + 210))+$((Y + 38))"; do
    colours_in "$area"
    [ "$colours" = "#808080" ] || fail "not the bar's grey at $area: $colours"
done
colours_in "4x4+$((X + 210))+$((Y + 10))"
[ "$colours" = "#0000FF" ] || fail "the thin clock is not where it should be: $colours"
if [ -n "$shots" ]; then
    import -window "$bar" "$shots/bar.png" || fail "no picture of the bar for $shots"
fi

# The bar's dialog, from the first clock's menu; every edge in turn, by its mnemonic.
xdo mousemove $((X + 60)) $((Y + 20)) click 3
wait_until 10 "pop-up menu" sh -c "xdotool search --onlyvisible --classname '^barhost\$' | grep -qv '^$bar\$'"
xdo key b
wait_until 10 "bar's dialog" xdotool search --onlyvisible --name '^BarHost settings$'
dialog=$(xdotool search --onlyvisible --name '^BarHost settings$' | head -n1)
[ -n "$dialog" ] || fail "the bar's dialog went away before it could be read"
wait_until 10 "focus on the dialog" has_focus "$dialog"

workarea() { xprop -root _NET_WORKAREA; }
# The dialog stays in front of the bar, also of the native window made anew
# for each dock type: linked to it, kept on top when the bar is (ON_TOP yes or
# no), and above it in the window manager's stack.
dialog_in_front() {
    local bar_id stack above=no
    bar_id=$(printf '0x%x' "$bar")
    local transient state list bar_row dialog_row
    transient=$(xprop -id "$dialog" WM_TRANSIENT_FOR) || return 1
    [ "$transient" = "WM_TRANSIENT_FOR(WINDOW): window id # $bar_id" ] || return 1
    state=$(xprop -id "$dialog" _NET_WM_STATE) || return 1
    grep -q '_NET_WM_STATE_ABOVE' <<<"$state" && above=yes
    [ "$above" = "$1" ] || return 1
    list=$(xprop -root _NET_CLIENT_LIST_STACKING) || return 1
    stack=$(sed 's/.*# //; s/, /\n/g' <<<"$list")
    bar_row=$(grep -nxF "$bar_id" <<<"$stack" | cut -d: -f1)
    dialog_row=$(grep -nxF "$(printf '0x%x' "$dialog")" <<<"$stack" | cut -d: -f1)
    [ -n "$bar_row" ] && [ -n "$dialog_row" ] && [ "$bar_row" -lt "$dialog_row" ]
}
# docked_as KEY "X,Y WxH" STRUT WORKAREA(one desktop)
docked_as() {
    local want_area="_NET_WORKAREA(CARDINAL) = $4, $4, $4, $4"
    find_bar || return 1
    [ "$X,$Y ${WIDTH}x$HEIGHT" = "$2" ] || return 1
    local p
    p=$(xprop -id "$bar" _NET_WM_WINDOW_TYPE _NET_WM_STRUT_PARTIAL _NET_WM_STATE) || return 1
    echo "$p" | grep -qxF '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DOCK' || return 1
    echo "$p" | grep -qxF "_NET_WM_STRUT_PARTIAL(CARDINAL) = $3" || return 1
    echo "$p" | grep -q '^_NET_WM_STATE(ATOM) = .*_NET_WM_STATE_ABOVE' || return 1
    dialog_in_front yes || return 1
    [ "$(workarea)" = "$want_area" ]
}
dock() { # KEY NAME PLACE STRUT AREA
    xdo key "alt+$1"
    if ! wait_until_quiet 10 docked_as "$1" "$3" "$4" "$5"; then
        find_bar
        fail "docked $2: bar at $X,$Y ${WIDTH}x$HEIGHT; $(xprop -id "$bar" _NET_WM_WINDOW_TYPE \
            _NET_WM_STRUT_PARTIAL _NET_WM_STATE); $(workarea); dialog $(xprop -id "$dialog" \
            WM_TRANSIENT_FOR _NET_WM_STATE) (bar $(printf 0x%x "$bar"), dialog $(printf 0x%x "$dialog")); $(xprop -root _NET_CLIENT_LIST_STACKING)"
    fi
}
wait_until_quiet() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}
# A row along the top and the bottom; a stack of 200x(8+48+2+28+2+48) at the sides.
dock t top "0,0 562x48" "0, 0, 48, 0, 0, 0, 0, 0, 0, 561, 0, 0" "0, 48, 1280, 752"
dock b bottom "0,752 562x48" "0, 0, 0, 48, 0, 0, 0, 0, 0, 0, 0, 561" "0, 0, 1280, 752"
dock l left "0,0 200x136" "200, 0, 0, 0, 0, 135, 0, 0, 0, 0, 0, 0" "200, 0, 1080, 800"
dock r right "1080,0 200x136" "0, 200, 0, 0, 0, 0, 0, 135, 0, 0, 0, 0" "0, 0, 1080, 800"

# Floating again: a normal window back at its place, nothing reserved.
floating_again() {
    find_bar && [ "$X,$Y ${WIDTH}x$HEIGHT" = "$1" ] &&
        xprop -id "$bar" _NET_WM_WINDOW_TYPE | grep -qxF '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL' &&
        xprop -id "$bar" _NET_WM_STRUT_PARTIAL | grep -qxF '_NET_WM_STRUT_PARTIAL:  not found.' &&
        dialog_in_front no &&
        [ "$(workarea)" = "_NET_WORKAREA(CARDINAL) = 0, 0, 1280, 800, 0, 0, 1280, 800, 0, 0, 1280, 800, 0, 0, 1280, 800" ]
}
xdo key alt+f
wait_until 10 "floating bar back at 359,40" floating_again "359,40 562x48"
xdo key alt+c
wait_until 10 "dialog closed" sh -c "! xdotool search --onlyvisible --name '^BarHost settings\$'"
stop_bar 20
[ "$status" -eq 0 ] || fail "barhost exited with $status"
grep -qx 'edge=floating' "$config" || fail "saved edge is not floating: $(cat "$config")"

# The window manager keeps a tenth of a window on the screen: a drag that
# would leave only the grip there ends where it lets the bar stand (1280 - 408/10),
# the file says where the bar is, and the next drag starts from there.
printf '[bar]\nclocks=1\nedge=floating\nalwaysOnTop=false\nx=600\ny=400\n\n[clock1]\nwidth=400\nheight=60\n%s\n' \
    "$(clock_words 1 15 -1 0x3f)" >"$config"
start_bar tenth QT_QPA_PLATFORM=xcb -- --config "$config"
wait_until 20 "one-clock bar" find_bar
[ "$X,$Y ${WIDTH}x$HEIGHT" = "600,340 408x60" ] || fail "one clock at $X,$Y ${WIDTH}x$HEIGHT"
bar_at() { find_bar && [ "$X,$Y" = "$1" ]; }
xdo mousemove 604 370 mousedown 1 mousemove 900 370 mousemove 1275 370 mouseup 1
wait_until 10 "bar with a tenth on the screen" bar_at "1240,340"
wait_until 5 "the place shown kept" grep -qx 'x=1240' "$config"
xdo mousemove 1244 370 mousedown 1 mousemove 1200 375 mousemove 1144 380 mouseup 1
wait_until 10 "bar dragged from where it stood" bar_at "1140,350"
stop_bar 20
[ "$status" -eq 0 ] || fail "the one-clock bar exited with $status"
grep -qx 'x=1140' "$config" && grep -qx 'y=390' "$config" || fail "kept place: $(grep '^[xy]=' "$config")"

# Eight clocks of the default 400x60 are wider than the screen: they are shown
# smaller (1258 for 3200: 157x23 each), the bar fits the screen, centred, and a
# drag past the corner leaves the grip on the screen. The file keeps 400x60.
cat >"$config" <<EOF
[bar]
clocks=8
edge=floating
alwaysOnTop=false
EOF
for i in 1 2 3 4 5 6 7 8; do
    printf '[clock%s]\nwidth=400\nheight=60\n%s\n' "$i" "$(clock_words 1 15 -1 0x3f)" >>"$config"
done
start_bar wide QT_QPA_PLATFORM=xcb -- --config "$config"
wait_until 20 "eight-clock bar" find_bar
[ "$X,$Y ${WIDTH}x$HEIGHT" = "1,40 1278x23" ] || fail "eight clocks at $X,$Y ${WIDTH}x$HEIGHT"
xdo mousemove 5 50 mousedown 1 mousemove 3 30 mousemove 1 1 mouseup 1
at_corner() { find_bar && [ "$X,$Y" = "0,0" ]; }
wait_until 10 "bar held at the top-left corner" at_corner
stop_bar 20
[ "$status" -eq 0 ] || fail "the eight-clock bar exited with $status"
grep -qx 'x=0' "$config" && grep -qx 'y=777' "$config" || fail "kept place: $(grep '^[xy]=' "$config")"
[ "$(grep -c '^width=400$' "$config")" -eq 8 ] || fail "the file lost the clocks' widths: $(grep '^width' "$config")"

# A place far off the screen, as a file from a larger screen may hold: the
# grip comes back to the nearest corner.
sed -i 's/^x=.*/x=-5000/; s/^y=.*/y=-5000/' "$config" || fail "cannot change the place in $config"
start_bar far QT_QPA_PLATFORM=xcb -- --config "$config"
wait_until 20 "bar back on the screen" find_bar
[ "$X,$Y" = "0,777" ] || fail "a bar kept at -5000,-5000 shows at $X,$Y, not 0,777"
stop_bar 20
[ "$status" -eq 0 ] || fail "the bar brought back from -5000,-5000 exited with $status"

# Docks stay above other windows: a dialog at its template's place would lie
# under a bar docked at the bottom behind a tall clock, or at the left behind
# a wide one. The clock's dialog comes up clear of the bar.
overlaps() { # X Y W H of two rectangles
    [ "$1" -lt $(($5 + $7)) ] && [ "$5" -lt $(($1 + $3)) ] && [ "$2" -lt $(($6 + $8)) ] &&
        [ "$6" -lt $(($2 + $4)) ]
}
dialog_clear_of() { # EDGE WIDTH HEIGHT AREA(the work area of one desktop)
    printf '[bar]\nclocks=1\nedge=%s\nalwaysOnTop=false\n\n[clock1]\nwidth=%s\nheight=%s\n%s\n' \
        "$1" "$2" "$3" "$(clock_words 1 15 -1 0x3f)" >"$config"
    start_bar "under-$1" QT_QPA_PLATFORM=xcb -- --config "$config"
    wait_until 20 "bar docked at the $1" find_bar
    wait_until 10 "work area $4" sh -c "xprop -root _NET_WORKAREA | grep -q '= $4,'"
    local bx=$X by=$Y bw=$WIDTH bh=$HEIGHT
    xdo mousemove $((bx + bw / 2)) $((by + bh / 2)) click 3
    wait_until 10 "pop-up menu" sh -c "xdotool search --onlyvisible --classname '^barhost\$' | grep -qv '^$bar\$'"
    xdo key c
    wait_until 10 "clock's dialog" xdotool search --onlyvisible --name '^Clock 1$'
    local dlg geometry
    dlg=$(xdotool search --onlyvisible --name '^Clock 1$' | head -n1)
    [ -n "$dlg" ] || fail "the clock's dialog went away before it could be read"
    geometry=$(xdotool getwindowgeometry --shell "$dlg") || fail "no geometry of the clock's dialog"
    eval "$geometry"
    overlaps "$X" "$Y" "$WIDTH" "$HEIGHT" "$bx" "$by" "$bw" "$bh" &&
        fail "the clock's dialog at $X,$Y ${WIDTH}x$HEIGHT lies under the bar at $bx,$by ${bw}x$bh"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 800 ] ||
        fail "the clock's dialog at $X,$Y ${WIDTH}x$HEIGHT is not whole on the screen"
    xdo key alt+c
    wait_until 10 "dialog closed" sh -c "! xdotool search --onlyvisible --name '^Clock 1\$'"
    stop_bar 20
    [ "$status" -eq 0 ] || fail "the bar docked at the $1 exited with $status"
}
dialog_clear_of bottom 400 200 "0, 0, 1280, 600"
dialog_clear_of left 400 60 "400, 0, 880, 800"

echo "PASS"
