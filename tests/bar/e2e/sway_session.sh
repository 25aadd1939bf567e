# Headless sway for the end-to-end scripts (sourced after session.sh): a
# compositor with the layer shell, and the bar on it.
#
#   start_sway NAME XWAYLAND [LINE...]  sway in $work/NAME, `xwayland XWAYLAND`
#                               (enable or disable) and LINEs in its config;
#                               its sockets in WAYLAND_DISPLAY and SWAYSOCK
#   stop_sway                   ends the last sway started
#   run_bar NAME ENV...         barhost on it with $config, its pid in bar_pid
#   workspace_rect NAME         "x y width height" of that workspace
#   workspace_is NAME RECT      true while that workspace has that rect
#   clock_shows_now X Y [OUTPUT]  the clock's pixels at X Y (of the whole
#                               layout, or of OUTPUT) are a snapshot's, of
#                               $clock_size device pixels (400x60 unless set)
#
# sway refuses to run as root: it runs in a user namespace of its own as user
# 1000, with a runtime folder of its own where it makes its Wayland and IPC
# sockets, whose names are read from there.

start_sway() {
    local name=$1 xwayland=$2
    shift 2
    runtime="$work/$name"
    mkdir -p "$runtime" && chmod 700 "$runtime" || fail "cannot make $runtime"
    {
        echo "output HEADLESS-1 resolution 1280x800"
        echo "xwayland $xwayland"
        echo "default_border none"
        local line
        for line in "$@"; do
            echo "$line"
        done
    } >"$work/$name.conf"
    env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        unshare -U --map-user=1000 --map-group=1000 sway -c "$work/$name.conf" \
        >"$work/$name.log" 2>&1 &
    pids+=($!)
    sway_pid=$!
    wait_until 20 "sway's sockets in $runtime" sway_sockets
}

sway_sockets() {
    local wayland ipc
    wayland=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' | head -n1)
    ipc=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*.sock' | head -n1)
    [ -n "$wayland" ] && [ -n "$ipc" ] || return 1
    WAYLAND_DISPLAY=$(basename "$wayland")
    export SWAYSOCK=$ipc
    swaymsg -t get_version >/dev/null
}

stop_sway() {
    kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    local kept=() p
    for p in "${pids[@]}"; do
        [ "$p" = "$sway_pid" ] || kept+=("$p")
    done
    pids=("${kept[@]}")
}

# run_bar NAME ENV...: barhost on the compositor, with only the variables given.
run_bar() {
    local name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR HOME="$work/home" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$@" \
        "$barhost" --plugin "$plugin" --config "$config" >"$work/$name.out" 2>"$work/$name.err" 7>&- &
    bar_pid=$!
}

workspace_rect() {
    swaymsg -t get_workspaces | jq -r ".[] | select(.name == \"$1\") | .rect | \"\(.x) \(.y) \(.width) \(.height)\""
}
workspace_is() { [ "$(workspace_rect "$1")" = "$2" ]; }

# The clock as write_one_clock sets it: date, time and seconds.
words=(--type 1 --back 15 --fore -1 --scale 100 --halign 1 --valign 1 --appearance 0x3f)

# clock_shows_now X Y [OUTPUT]: the clock's pixels at X Y on the screen are a
# snapshot's of the second in which the screen was read (or of the one
# before, when the read came in the moment between a boundary and its tick).
clock_shows_now() {
    local x=$1 y=$2 before after at differing
    local only=()
    [ -n "${3:-}" ] && only=(-o "$3")
    before=$(date +%s)
    env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" grim "${only[@]}" "$work/root.png" ||
        fail "grim could not read the screen"
    after=$(date +%s)
    local size=${clock_size:-400x60}
    convert "$work/root.png" -crop "$size+$x+$y" +repage "$work/shown.png" ||
        fail "convert could not cut the clock from the screen"
    for at in $((before - 1)) $(seq "$before" "$after"); do
        QT_QPA_PLATFORM=offscreen "$barhost" snapshot --plugin "$plugin" --size "$size" "${words[@]}" \
            --at "$(date -d "@$at" +%Y-%m-%dT%H:%M:%S)" -o "$work/want.png" \
            2>>"$work/snapshot.err" || fail "snapshot failed with status $?"
        differing=$(compare -metric AE "$work/shown.png" "$work/want.png" null: 2>&1)
        [ "$differing" = "0" ] && return 0
    done
    return 1
}
