#!/usr/bin/env bash
# World clocks on a real X server: a bar of three clocks, one in the system's
# zone and two in zones of their own, each showing on the screen exactly the
# picture that `barhost snapshot --zone` draws for its zone at that second;
# then the system's zone moves while the bar runs (TZ names a file, as
# /etc/localtime is one, and the file is pointed at another zone) and the
# next tick shows it, the other clocks unmoved.
#
#   world_clock_e2e.sh BARHOST PLUGIN [SHOTS_DIR]
#
# With SHOTS_DIR the bar is written there as world-clocks.png.
# Exit 77 (skipped) when the tools are missing.
set -u

barhost=$1
plugin=$2
shots=${3:-}
. "$(dirname "$0")/session.sh"
need Xvfb xdotool import convert compare

start_xvfb 1024x768
config="$work/barhost.conf"
ln -s /usr/share/zoneinfo/Asia/Tokyo "$work/zone" || fail "cannot link the zone"

# Hour, minute and second, centred, in the plug-in's colours.
words=(--type 1 --back 15 --fore -1 --scale 100 --halign 2 --valign 2 --appearance 0x38)
clock() { # N ZONE
    printf '[clock%s]\nwidth=200\nheight=40\ndisplayType=1\nbackColor=15\nforeColor=-1\n' "$1"
    printf 'scalePercent=100\nhAlign=2\nvAlign=2\nappearance=56\ntimeZone=%s\n' "$2"
}
{
    printf '[bar]\nclocks=3\nedge=floating\n'
    clock 1 ""
    clock 2 America/St_Johns
    clock 3 Asia/Kathmandu
} >"$config"

start_bar bar TZ=":$work/zone" -- --config "$config"
wait_until 20 "bar window" find_bar

# clock_is INDEX ZONE: the clock's pixels on the screen are a snapshot's of
# that zone now. Tried again by wait_until when a second turns in between.
# clock_is N ZONE: clock N shows what snapshot draws for ZONE now. A tool
# that fails fails the test; compare exits 1 for a different picture, 2 when
# it could not compare.
clock_is() {
    read_screen
    convert "$work/root.png" -crop "200x40+$((X + 8 + $1 * 202))+$Y" +repage "$work/shown.png" ||
        fail "convert could not cut clock $1 from the screen"
    "$barhost" snapshot --plugin "$plugin" --size 200x40 "${words[@]}" --zone "$2" \
        -o "$work/want.png" 2>>"$work/snapshot.err" || fail "snapshot of $2 failed with status $?"
    local differing status
    differing=$(compare -metric AE "$work/shown.png" "$work/want.png" null: 2>&1)
    status=$?
    [ "$status" -le 1 ] || fail "compare could not compare clock $1 (status $status): $differing"
    [ "$status" -eq 0 ] && [ "$differing" = "0" ]
}

wait_until 15 "the first clock on Tokyo's time, the system's zone" clock_is 0 Asia/Tokyo
wait_until 15 "the second clock on St John's time" clock_is 1 America/St_Johns
wait_until 15 "the third clock on Kathmandu's time" clock_is 2 Asia/Kathmandu
if [ -n "$shots" ]; then
    import -window "$bar" "$shots/world-clocks.png" || fail "no picture of the bar for $shots"
fi

# The system's zone changes while the bar runs.
ln -sfn /usr/share/zoneinfo/America/New_York "$work/zone" || fail "cannot move the zone"
wait_until 15 "the first clock on New York's time after the change" clock_is 0 America/New_York
wait_until 15 "the second clock still on St John's time" clock_is 1 America/St_Johns
wait_until 15 "the third clock still on Kathmandu's time" clock_is 2 Asia/Kathmandu

stop_bar 20
[ "$status" -eq 0 ] || fail "barhost exited with $status on SIGTERM"
grep -qx 'timeZone=America/St_Johns' "$config" || fail "zone not kept: $(cat "$config")"
grep -qx 'timeZone=' "$config" || fail "the system's zone not kept empty: $(cat "$config")"
echo "PASS"
