#!/usr/bin/env bash
# A clock's month calendar on a real X server with openbox, the bar run at a
# fixed moment (PM_CLOCK_START): 2024-05-31 16:41:37 UTC, which is still 31
# May in the system's zone (New York) and already Saturday 1 June on the
# second clock (Tokyo). A left click on the second clock opens the calendar
# just below it (the bar is docked at the top), on the screen, on June 2024
# (its window's text) with one day marked in the highlight colour, in the
# cell of Saturday 1 (row 1, column 7 after the week numbers: LC_ALL names
# en_US, whose weeks start on Sunday; the C locale's start on Monday and
# would put it in column 6); Page Down shows July, with no day marked;
# Escape closes it, as do a second click on the clock and a click elsewhere.
# The clocks tick all along.
#
#   calendar_e2e.sh BARHOST PLUGIN
#
# Exit 77 (skipped) when the tools are missing.
set -u

barhost=$1
plugin=$2
. "$(dirname "$0")/session.sh"
need Xvfb xdotool import convert openbox xprop

start_xvfb 1024x768
start_openbox
config="$work/barhost.conf"
clock() { # N ZONE
    printf '[clock%s]\nwidth=200\nheight=40\ndisplayType=1\nbackColor=15\nforeColor=-1\n' "$1"
    printf 'scalePercent=100\nhAlign=2\nvAlign=2\nappearance=56\ntimeZone=%s\n' "$2"
}
{
    printf '[bar]\nclocks=2\nedge=top\nalwaysOnTop=false\n'
    clock 1 ""
    clock 2 Asia/Tokyo
} >"$config"

start_bar cal TZ=America/New_York LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 \
    PM_CLOCK_START="$(date -u -d 2024-05-31T16:41:37Z +%s)" -- --config "$config"
wait_until 20 "bar window" find_bar
bar_x=$X bar_y=$Y bar_h=$HEIGHT

# The calendar: the one shown window of the program that is not the bar.
find_calendar() {
    calendar=$(xdotool search --onlyvisible --classname '^barhost$' | grep -vx "$bar" | head -n1)
    [ -n "$calendar" ] || return 1
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$calendar") || return 1
    eval "$geometry"
}
no_calendar() { ! find_calendar; }

clock_picture() { import -window "$bar" -crop "200x40+$((8 + 202))+0" +repage "$1"; }
ticked() { # the second clock's picture differs from $work/before.png
    clock_picture "$work/now.png" || return 1
    [ "$(compare -metric AE "$work/before.png" "$work/now.png" null: 2>&1)" != "0" ]
}

# The cell of the grid that holds the highlight colour, as COLUMNxROW (8
# columns with the week numbers, 7 rows with the day names), or nothing. The
# navigation bar above the grid, in the same colour, is the top rows whose
# first pixel has it.
highlight='#308CC6' # Fusion's, Qt's style on X11
marked_cell() {
    import -window "$calendar" "$work/cal.png" || fail "cannot read the calendar"
    local nav box w h x y
    nav=$(convert "$work/cal.png" -crop "1x$HEIGHT+1+0" +repage txt:- |
        awk -v c="$highlight" 'NR > 1 { if (index($0, c)) n++; else exit } END { print n + 0 }')
    box=$(convert "$work/cal.png" -crop "${WIDTH}x$((HEIGHT - nav))+0+$nav" +repage \
        -fill black +opaque "$highlight" -fill white -opaque "$highlight" -trim \
        -format '%w %h %X %Y' info: 2>/dev/null)
    read -r w h x y <<<"$box"
    # -trim leaves one pixel of an image without the colour.
    [ -n "$box" ] && [ "$w" -gt 1 ] || return 0
    echo "$(((x + w / 2) * 8 / WIDTH))x$(((y + h / 2) * 7 / (HEIGHT - nav)))"
}

xdo mousemove $((bar_x + 8 + 202 + 100)) $((bar_y + 20)) click 1
wait_until 10 "calendar" find_calendar
cal_x=$X cal_y=$Y
[ "$cal_x" -eq $((bar_x + 8 + 202)) ] || fail "calendar at x $cal_x, not under the clock at $((bar_x + 210))"
[ "$cal_y" -eq $((bar_y + bar_h)) ] || fail "calendar at y $cal_y, not just below the bar ($((bar_y + bar_h)))"
[ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] || fail "calendar off the screen: $X,$Y ${WIDTH}x$HEIGHT"
title=$(xdotool getwindowname "$calendar")
[ "$title" = "2024-06" ] || fail "calendar titled '$title', not '2024-06'"

cell=$(marked_cell)
[ "$cell" = "7x1" ] || fail "the marked day is in cell '$cell', not 7x1 (Saturday 1 June)"

clock_picture "$work/before.png" || fail "cannot read the clock"
wait_until 5 "a tick with the calendar open" ticked

xdo key Next
wait_until 5 "July" sh -c "[ \"\$(xdotool getwindowname $calendar)\" = '2024-07' ]"
cell=$(marked_cell)
[ -z "$cell" ] || fail "a day marked in July, in cell $cell"

xdo key Escape
wait_until 5 "the calendar closed" no_calendar
clock_picture "$work/before.png" || fail "cannot read the clock"
wait_until 5 "a tick after the calendar closed" ticked

# A second click on the clock closes it, and does not open it again; so does
# a click elsewhere.
xdo click 1
wait_until 10 "the calendar again" find_calendar
xdo click 1
wait_until 5 "the calendar closed by a second click" no_calendar
holds 1 "the calendar closed after the second click" no_calendar
xdo click 1
wait_until 10 "the calendar once more" find_calendar
xdo mousemove 900 700 click 1
wait_until 5 "the calendar closed by a click elsewhere" no_calendar

stop_bar 20
[ "$status" -eq 0 ] || fail "barhost exited with $status on SIGTERM"
echo "PASS"
