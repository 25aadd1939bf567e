// The bar: one top-level window holding the clock windows in a row (a stack
// when docked at a side), with a grip at its start to drag it. It takes the
// plug-in's host commands and paces the repaints. Its window procedure hands
// the rest on: the placement (bar_placement.h) shapes and moves the bar, the
// save scheduler (save_scheduler.h) keeps the settings file current and the
// process (bar_process.h) answers signals and ends the program.
#pragma once

#include "autostart.h"
#include "bar_editor.h"
#include "bar_layout.h"
#include "bar_placement.h"
#include "bar_process.h"
#include "clock_calendar.h"
#include "clock_ticker.h"
#include "clock_window.h"
#include "open_channel.h"
#include "open_request.h"
#include "plugin_module.h"
#include "save_scheduler.h"

#include "pm/os2def.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace barhost {

inline constexpr ULONG UM_BAR_TICK = 0x1000 + 1;    // WM_USER + 1: the tick timer's fd
inline constexpr ULONG UM_BAR_SIGNAL = 0x1000 + 2;  // the signal pipe
inline constexpr ULONG UM_BAR_INPUT = 0x1000 + 3;   // the terminal's keys
inline constexpr ULONG UM_BAR_CHANGED = 0x1000 + 4; // a clock's settings may have changed
inline constexpr ULONG UM_BAR_SCALE = 0x1000 + 5;   // the screen's scale or size changed
inline constexpr ULONG UM_BAR_OPEN = 0x1000 + 6; // a request of `barhost --open`
// A command reached a clock: the dialog it may have opened gets the clock's name.
inline constexpr ULONG UM_BAR_TITLE = 0x1000 + 16;
inline constexpr LONG kBarColor = 8; // CLR_DARKGRAY: behind and between the clocks
// A monitor came, went, or changed its size or place.
inline constexpr ULONG UM_BAR_MONITORS = 0x1000 + 0x21;

class BarWindow : public BarEditor, private ClockSlots, private ProcessWindow {
  public:
    BarWindow(HAB hab, PluginClass plugin, QString configPath, BarConfig config);
    ~BarWindow() override;

    // The window's icon, given before create().
    void setIcon(QImage icon) { icon_ = std::move(icon); }
    // Creates the bar and its clocks; false when the window cannot be made.
    bool create(bool visible);
    // Saves, reads every clock's settings and destroys the windows.
    void destroy();
    // Saves now when anything changed since the last save; false on a failed write.
    bool saveIfChanged() { return saves_.saveIfChanged(); }

    HWND hwnd() const { return hwnd_; }
    const BarGeometry& geometry() const { return placement_.geometry(); }
    double scale() const { return placement_.scale(); }
    const std::vector<ClockWindow>& clocks() const { return clocks_; }
    ClockTicker* ticker() { return ticker_.get(); }
    // Its signals, the counts report and the way out; watching from create() to destroy().
    BarProcess& process() { return process_; }
    // UM_BAR_INPUT (a file the caller watches with pmx::watchFd) calls `handler`;
    // null for no more calls.
    void onInput(std::function<void()> handler) { input_ = std::move(handler); }

    BarConfig currentConfig() override;
    void setClockCount(int count) override;
    void setClockSize(int index, LONG width, LONG height) override;
    void setEdge(DockEdge edge) override;
    void setAlwaysOnTop(bool onTop) override;
    void setClockZone(int index, const QString& zone) override;
    void setClockLabel(int index, const QString& label) override;
    bool startsWithSession() override;
    bool setStartsWithSession(bool on, QString* error) override;
    std::vector<MonitorChoice> monitors() override;
    void setMonitor(const QString& name) override;
    void setAlign(BarAlign align) override;
    void setSpan(bool span) override;
    QString placementNote() override { return placement_.placementNote(); }
    // The session's entry for this bar (without one the bar cannot be started with the session).
    void setAutostartEntry(AutostartEntry entry) { autostart_ = std::move(entry); }

    // Clock `index`'s calendar beside it (a second request for the same clock
    // closes it); its index, or -1 when none is open.
    void toggleCalendar(int index);
    int calendarClock() const { return calendar_.clockIndex(); }
    // Listens for `barhost --open` on these settings; false, with the reason, when it cannot.
    bool listenForOpen(const QString& lockPath, QString* reason);
    // Does what `barhost --open` asks; empty, or one line on why it cannot.
    QString open(const OpenRequest& request);
    // The keyboard on the bar: Left and Right (Up and Down) move between the
    // clocks, Shift+F10 and the menu key open the clock's menu. true when taken.
    bool clockKey(int index, MPARAM mp1, MPARAM mp2);
    HWND calendarWindow() const { return calendar_.window(); }

    static MRESULT BarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

  private:
    MRESULT handle(ULONG msg, MPARAM mp1, MPARAM mp2);
    void command(USHORT id);
    void paint();
    void paintCaptions(HPS hps);
    // A clock's caption came or went (the bar changes shape), or changed its words.
    void captionsChanged(const std::vector<bool>& before);
    void titleClockDialog(HWND clock);
    void retarget();
    void dropClocksPast(std::size_t count) override;
    void fitClocks(const BarGeometry& geometry) override;
    void saveForExit() override { saves_.save(); }
    void endMessageLoop() override;
    void watchClock(HWND clock);
    int clockIndexOf(HWND clock) const;
    void answerOpen();
    void focusClock(int index);
    void showClockMenu(int index);

    static MRESULT ClockWatchProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

    HAB hab_;
    PluginClass plugin_;
    BarConfig config_;
    QImage icon_;
    HWND hwnd_ = NULLHANDLE;
    std::vector<ClockWindow> clocks_;
    std::unique_ptr<ClockTicker> ticker_;
    SaveScheduler saves_;
    BarPlacement placement_{config_, *this};
    BarProcess process_{*this};
    std::function<void()> input_;
    std::optional<AutostartEntry> autostart_;
    ClockCalendar calendar_;
    OpenListener opens_;
    bool inDialog_ = false;
    bool painted_ = false; // a clock has painted itself once
};

} // namespace barhost
