#!/usr/bin/env bash
# The ticks' pixels on a real X server. A tick puts the changed part of a
# clock on its X window itself, past Qt's backing store: after a run of ticks
# the clock on the screen is exactly what `barhost snapshot` draws for that
# second, and once another window has covered it and gone, it is that again
# at once (what Qt puts back from its own store must not be an older second).
#
#   tick_pixels_e2e.sh BARHOST PLUGIN
#
# Exit 77 (skipped) when the tools are missing.
set -u

barhost=$1
plugin=$2
. "$(dirname "$0")/session.sh"
need Xvfb xdotool import convert compare xmessage

start_xvfb 1024x768
config="$work/barhost.conf"
write_one_clock floating
start_bar bar -- --config "$config"
wait_until 20 "bar window" find_bar

# The clock as write_one_clock sets it: date, time and seconds.
words=(--type 1 --back 15 --fore -1 --scale 100 --halign 1 --valign 1 --appearance 0x3f)

# clock_shows_now: the clock's pixels on the screen are a snapshot's of the
# second in which the screen was read (or of the one before, when the read
# came in the moment between a boundary and its tick). An older second, as a
# stale copy of the clock would show, matches neither.
clock_shows_now() {
    local before after at differing status
    before=$(date +%s)
    read_screen
    after=$(date +%s)
    convert "$work/root.png" -crop "400x60+$((X + 8))+$Y" +repage "$work/shown.png" ||
        fail "convert could not cut the clock from the screen"
    for at in $((before - 1)) $(seq "$before" "$after"); do
        "$barhost" snapshot --plugin "$plugin" --size 400x60 "${words[@]}" \
            --at "$(date -d "@$at" +%Y-%m-%dT%H:%M:%S)" -o "$work/want.png" \
            2>>"$work/snapshot.err" || fail "snapshot failed with status $?"
        differing=$(compare -metric AE "$work/shown.png" "$work/want.png" null: 2>&1)
        status=$?
        [ "$status" -le 1 ] || fail "compare could not compare the clock (status $status): $differing"
        [ "$status" -eq 0 ] && [ "$differing" = "0" ] && return 0
    done
    cp "$work/shown.png" "$work/last-shown.png"
    return 1
}

wait_until 15 "the first picture of the clock equal to a snapshot" clock_shows_now
sleep 3 # three ticks, each put on the window past Qt
clock_shows_now || fail "after three ticks the clock on the screen is no snapshot of its second"

# A window over the clock, then gone: the X server asks for the pixels again.
xmessage -geometry "420x80+$X+$Y" "over the clock" 2>"$work/xmessage.err" &
cover=$!
pids+=($cover)
covering() { xdotool search --onlyvisible --class Xmessage >/dev/null; }
wait_until 10 "a window over the clock" covering
sleep 2 # ticks while covered
kill "$cover" || fail "could not close the window over the clock"
wait_until 10 "the window over the clock gone" eval '! covering'
# The bar answers the server's expose a moment later: until then the place is
# the root's. A stale copy stays wrong past the window given here.
wait_until 2 "the uncovered clock equal to a snapshot of its second" clock_shows_now
sleep 1.2 # and the tick after it, which puts only what changed
clock_shows_now || fail "a tick after being uncovered, the clock is no snapshot of its second"

stop_bar 10
[ "$status" -eq 0 ] || fail "barhost exited with status $status"
echo "PASS: the ticks' pixels equal snapshots, also after the clock was covered"
