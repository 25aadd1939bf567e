# The arrows between the parts of the plug-in and of the bar: each part, the
# parts whose headers it may include. Every part may also include its own
# headers, the PM layer's public API ("pm/...") and the clock contract
# ("clock_contract/..."). Read by check_arrows.cmake.
set(arrows
    "clock/values:"
    "clock/face:clock/values"
    "clock/resources:pm/rc"
    "clock/settings_dialog:clock/resources"
    "clock/window:clock/settings_dialog clock/face clock/values clock/resources"
    "bar/options:"
    "bar/settings_file:bar/options"
    "bar/process:"
    "bar/speech:"
    "bar/ticks:"
    "bar/clocks:bar/options"
    "bar/dialog:bar/settings_file bar/speech bar/options pm/rc"
    "bar/desktop:bar/clocks bar/dialog bar/settings_file bar/options"
    "bar/window:bar/clocks bar/desktop bar/dialog bar/process bar/settings_file bar/speech bar/ticks bar/options"
    "bar/views:bar/window bar/clocks bar/desktop bar/dialog bar/process bar/settings_file bar/speech bar/ticks bar/options"
    "bar/program:bar/views bar/window bar/clocks bar/desktop bar/dialog bar/process bar/settings_file bar/speech bar/ticks bar/options")

# The files of the bar that talk to the desktop: the only ones that may
# include a QtWidgets or xcb header (everything else goes through pm's API).
set(desktop_files
    bar/desktop/app_icon.cpp
    bar/desktop/close_request.cpp
    bar/desktop/display_check.cpp
    bar/desktop/monitors.cpp
    bar/desktop/settings_notice.cpp
    bar/desktop/window_hints.cpp)
