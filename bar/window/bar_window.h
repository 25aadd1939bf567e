// The bar: one top-level window holding the clock windows in a row (a stack
// when docked at a side), with a grip at its start to drag it. It takes the
// plug-in's host commands, paces the repaints, keeps the settings file current
// and follows the screen's scale: the settings hold logical pixels, the
// windows are made in device pixels.
#pragma once

#include "autostart.h"
#include "bar_editor.h"
#include "bar_layout.h"
#include "clock_ticker.h"
#include "clock_window.h"
#include "counts_report.h"
#include "plugin_module.h"
#include "signal_pipe.h"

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
inline constexpr LONG kBarColor = 8;                // CLR_DARKGRAY: behind and between the clocks

class Bar : public BarEditor {
  public:
    Bar(HAB hab, PluginClass plugin, QString configPath, BarConfig config);
    ~Bar() override;

    // The window's icon, given before create().
    void setIcon(QImage icon) { icon_ = std::move(icon); }
    // Creates the bar and its clocks; false when the window cannot be made.
    bool create(bool visible);
    // Saves, reads every clock's settings and destroys the windows.
    void destroy();
    // Saves now when anything changed since the last save; false on a failed write.
    bool saveIfChanged();

    HWND hwnd() const { return hwnd_; }
    const BarGeometry& geometry() const { return geometry_; }
    double scale() const { return scale_; }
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
    // From now on SIGUSR1 appends the PM layer's handle counts to the report's
    // file (counts_report.h); after create().
    void reportCounts(std::unique_ptr<CountsReport> report);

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
    // Writes `now` whatever was saved before; false on a failed write.
    bool save(const BarConfig& now);
    MRESULT handle(ULONG msg, MPARAM mp1, MPARAM mp2);
    void command(USHORT id);
    void handleSignals();
    void paint();
    void drag(ULONG msg, MPARAM mp1);
    void layout();
    void placeOnScreen();
    void moveTo(POINTL at);
    void followSystemMove();
    void applyHints();
    void rearrange(); // layout, place, hints: after anything that changes the bar's shape
    void scaleChanged();
    DockEdge shownEdge() const;
    void noteFloatingOnly();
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
    BarGeometry geometry_;
    double scale_ = 1.0;
    QImage icon_;
    bool toldFloatingOnly_ = false;
    bool saved_ = false;
    HWND hwnd_ = NULLHANDLE;
    std::vector<ClockWindow> clocks_;
    std::unique_ptr<ClockTicker> ticker_;
    std::unique_ptr<SignalPipe> sigpipe_;
    std::unique_ptr<CountsReport> counts_; // only with --counts-file
    std::function<void(ULONG, MPARAM)> extra_;
    std::optional<AutostartEntry> autostart_;
    bool inDialog_ = false;
    bool savePending_ = false;
    bool painted_ = false; // a clock has painted itself once
    bool quitting_ = false;
    bool dragging_ = false;
    bool moving_ = false; // inside the bar's own move
    POINTL dragStart_{0, 0};
    POINTL barStart_{0, 0};
};

} // namespace barhost
