#!/usr/bin/env bash
# A settings file repaired at start is told to the desktop: on a session bus
# of the test's own (dbus-daemon), with a notification server of its own, a
# bar started on a file with a bad zone sends exactly one Notify that names
# the file, its first problem and the copy kept beside it; a good file sends
# none.
#
#   notification_e2e.sh BARHOST PLUGIN LISTENER
#
# Exit 77 (skipped) when the tools are missing.
set -u

barhost=$1
plugin=$2
listener=$3
. "$(dirname "$0")/session.sh"
need Xvfb xdotool dbus-daemon

start_xvfb 800x600

# The bus tells its address on fd 3 once it takes clients.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/bus.err" &
pids+=($!)
bus_has_address() { grep -q '^unix:' "$work/bus"; }
wait_until 20 "session bus address" bus_has_address
bus=$(head -n1 "$work/bus")

DBUS_SESSION_BUS_ADDRESS="$bus" "$listener" >"$work/notices" 2>"$work/listener.err" &
pids+=($!)
listener_ready() { grep -q '^ready$' "$work/notices"; }
wait_until 20 "notification server" listener_ready

notices() { grep -c '^Notify' "$work/notices"; }
one_notice() { [ "$(notices)" = 1 ]; }

config="$work/barhost.conf"
printf '[bar]\nclocks=1\n[clock1]\nwidth=300\nheight=40\ntimeZone=Paris\n' >"$config"
start_bar bad DBUS_SESSION_BUS_ADDRESS="$bus" -- --config "$config"
wait_until 20 "bar window" find_bar
wait_until 20 "notification" one_notice
line=$(grep '^Notify' "$work/notices")
IFS=$'\t' read -r _ app summary body <<<"$line"
[ "$app" = barhost ] || fail "app name '$app'"
[ "$summary" = "BarHost repaired its settings" ] || fail "summary '$summary'"
want="$config: key 'clock1/timeZone': unknown time zone 'Paris' (want a name of the system's zone data such as Europe/Berlin), using the system's zone; nearest: Europe/Paris\\nThe file as it was is kept as $config.bad."
[ "$body" = "$want" ] || fail "body '$body', want '$want'"
[ -f "$config.bad" ] || fail "no copy at $config.bad"
grep -q "unknown time zone 'Paris'" "$work/bad.err" || fail "stderr no longer tells it"
# One and no more while the bar runs on.
holds 1 "one notification" one_notice
stop_bar 10
[ "$status" = 0 ] || fail "barhost exited with $status"

# The file the bar wrote back is good: no word of it at the next start.
start_bar good DBUS_SESSION_BUS_ADDRESS="$bus" -- --config "$config"
wait_until 20 "bar window" find_bar
holds 1 "still one notification" one_notice
stop_bar 10
[ "$status" = 0 ] || fail "barhost exited with $status"
echo "PASS"
