// The bar: one top-level window holding the clock windows side by side, with
// a grip at its left end to drag it. It takes the plug-in's host commands,
// paces the repaints and keeps the settings file current.
#pragma once

#include "autostart.h"
#include "bar_editor.h"
#include "clock_ticker.h"
#include "clock_window.h"
#include "plugin_module.h"
#include "signal_pipe.h"

#include "pm/os2def.h"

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
inline constexpr LONG kGripWidth = 8;

class Bar : public BarEditor {
  public:
    Bar(HAB hab, PluginClass plugin, QString configPath, BarConfig config);
    ~Bar() override;

    // Creates the bar and its clocks; false when the window cannot be made.
    bool create(bool visible);
    // Saves, reads every clock's settings and destroys the windows.
    void destroy();
    // Saves now when anything changed since the last save; false on a failed write.
    bool saveIfChanged();

    HWND hwnd() const { return hwnd_; }
    const std::vector<ClockWindow>& clocks() const { return clocks_; }
    ClockTicker* ticker() { return ticker_.get(); }

    // The terminal view hooks in here: signals other than SIGINT/SIGTERM and
    // UM_BAR_INPUT go to this handler.
    void setExtraHandler(std::function<void(ULONG msg, MPARAM mp1)> handler) {
        extra_ = std::move(handler);
    }
    void requestQuit();
    // Another signal to hear of through the extra handler (the terminal view's stop).
    void catchSignal(int sig) {
        if (sigpipe_) sigpipe_->add(sig);
    }

    BarConfig currentConfig() override;
    void setClockCount(int count) override;
    void setClockSize(int index, LONG width, LONG height) override;
    void setEdge(DockEdge edge) override;
    void setAlwaysOnTop(bool onTop) override;
    void setClockZone(int index, const QString& zone) override;
    bool startsWithSession() override;
    bool setStartsWithSession(bool on, QString* error) override;
    // The session's entry for this bar (without one the bar cannot be started with the session).
    void setAutostartEntry(AutostartEntry entry) { autostart_ = std::move(entry); }

    static MRESULT BarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

  private:
    MRESULT handle(ULONG msg, MPARAM mp1, MPARAM mp2);
    void command(USHORT id);
    void handleSignals();
    void paint();
    void drag(ULONG msg, MPARAM mp1);
    SIZEL barSize() const;
    void layout();
    void placeOnScreen();
    void retarget();
    void settingsMayHaveChanged();
    void settleChanges();
    void cancelPendingSave();
    void watchClock(HWND clock);

    static MRESULT ClockWatchProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

    HAB hab_;
    PluginClass plugin_;
    QString configPath_;
    BarConfig config_;
    BarConfig lastSaved_;
    bool saved_ = false;
    HWND hwnd_ = NULLHANDLE;
    std::vector<ClockWindow> clocks_;
    std::unique_ptr<ClockTicker> ticker_;
    std::unique_ptr<SignalPipe> sigpipe_;
    std::function<void(ULONG, MPARAM)> extra_;
    std::optional<AutostartEntry> autostart_;
    bool inDialog_ = false;
    bool savePending_ = false;
    bool painted_ = false; // a clock has painted itself once
    bool quitting_ = false;
    bool dragging_ = false;
    POINTL dragStart_{0, 0};
    POINTL barStart_{0, 0};
};

} // namespace barhost
