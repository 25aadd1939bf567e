#!/usr/bin/env python3
"""The monkey run: barhost under a restless person's hands for a while.

Starts its own Xvfb (display from -displayfd) and openbox, then barhost with a
fresh settings file, and drives it with seeded random input through xdotool:
right-clicks and menu choices, both dialogs with every kind of control by mouse
and by keyboard, drags of the grip, and now and then SIGTERM, kill -9 or Exit
followed by a new start. It keeps its own model of what was chosen and checks:

  - no crash: every exit is the one asked for, with its status; no core
  - the settings file parses at every moment, and holds what was chosen
    after every action and after every restart
  - resident memory, after the warm-up, grows by less than 1 MiB
  - descriptors, X resources and the PM layer's counts come back to the same
    values whenever the same state comes back (no dialog open, the same
    number of clocks at the same edge)
  - every second a clock shows seconds, a tick repaints it; and now and then
    a clock's face, read from the screen's pixels, equals `barhost snapshot`
    of its settings at a second it may show (a blank face or a wrong second
    is a fault)
  - every right-click on a clock brings the pop-up menu, every menu choice
    its dialog: one that does not come is a fault, unless the X server's own
    record (XI2 raw events) shows that the input never reached it

    bench/monkey/monkey.py [--seconds 60] [--seed N] [--build build]
    bench/monkey/monkey.py --tour-then-idle --seconds 3600   # memory after the tour and an hour idle

The same seed gives the same choices. Exit status 0 when clean, 1 when
barhost failed a check (a menu or dialog that did not come included), 2
when the run itself could not be made (servers that do not start), 3 when
the driver lost its way too often to judge: input the X server never took,
or other waits of the driver (a list, the focus) that ran out while barhost
answered; 77 when a tool is missing.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checks  # noqa: E402
import face_check  # noqa: E402
import input_record  # noqa: E402
import settings_model as sm  # noqa: E402
import window_manager  # noqa: E402
import xsession  # noqa: E402
from bar_process import BarDied, BarProcess, allow_cores  # noqa: E402
from person import CLOCK_TITLE, GRIP, HOST_TITLE, Person  # noqa: E402
from settings_model import SHOW_SECOND  # noqa: E402
from xdo import Display, DriverTimeout, NotShown  # noqa: E402

TOOLS = ("Xvfb", "xdotool", "xwininfo", "xdpyinfo", "xprop", "xrestop", "openbox", "import",
         "convert")
MEMORY_LIMIT_KIB = 1024
FACE_EVERY_S = 2.0  # between two looks at a face's pixels
FACE_LOOKS = 3      # looks at one face before it is judged wrong


class Run:
    def __init__(self, args):
        self.args = args
        self.slow = 3.0 if args.sanitized else 1.0
        self.rng = random.Random(args.seed)
        self.work = args.work or tempfile.mkdtemp(prefix="barhost-monkey.")
        os.makedirs(self.work, exist_ok=True)
        self.config = os.path.join(self.work, "home", "barhost.conf")
        self.log = open(os.path.join(self.work, "actions.log"), "w")
        self.model = sm.Model()
        self.faults = []
        self.troubles = []
        self.actions = 0
        self.incarnations = []
        self.exits = {"SIGTERM": 0, "kill -9": 0, "Exit": 0}
        self.restart_checks = 0
        self.settles = 0
        self.wm_moves = 0  # places the window manager chose after a new size or window
        self.slowest_save = 0.0
        self.ledger = checks.Ledger()
        self.memory = checks.Memory()
        self.timeline = []  # (begin, end, kinds of seconds shown before, after)
        self.bar = None
        self.record = None
        self.menus_opened = 0
        self.dialogs_opened = 0
        self.input_lost = []      # menus and dialogs missing for input the X server never took
        self.face_rng = random.Random(args.seed * 7919 + 1)  # the person's choices stay the seed's
        self.last_face = 0.0
        self.face_checks = 0
        self.face_seconds = 0     # of them, on a face that shows seconds
        self.face_second_looks = []  # faces that matched only on a later look
        self.reset_person_state()

    # ---- bookkeeping -------------------------------------------------------------------
    def note(self, text):
        self.log.write("%.3f %s\n" % (time.time(), text))
        self.log.flush()
        if self.args.verbose:
            print(text, flush=True)

    def fault(self, kind, text):
        self.faults.append((kind, text))
        self.note("FAULT %s: %s" % (kind, text))
        print("FAULT %s: %s" % (kind, text), flush=True)

    def trouble(self, text):
        self.troubles.append(text)
        self.note("DRIVER %s" % text)

    def reset_person_state(self):
        self.open = None          # None, "clock" or "host"
        self.dialog = None        # (window, geometry)
        self.clock = 0
        self.snapshot = None      # the clock's settings when its dialog opened
        self.focus = None         # the control that has the keyboard, when known
        self.list_focus = None
        self.scale_text = ""
        self.which = 0
        self.fields = {"width": "", "height": ""}
        self.expect_bar_at = None
        self.reshaped = False
        self.last_change = time.monotonic()
        self.last_checkpoint_key = None
        self.last_checkpoint = 0.0

    # ---- what the person's actions report back -------------------------------------------
    def opened_clock(self, dialog, clock):
        self.open, self.dialog, self.clock = "clock", dialog, clock
        self.snapshot = dict(self.model.clocks[clock])
        self.scale_text = str(self.model.clocks[clock]["scalePercent"])
        self.focus = self.list_focus = None

    def opened_host(self, dialog):
        self.open, self.dialog = "host", dialog
        self.which = 0
        self.fields_show_sizes()
        self.focus = self.list_focus = None

    def fields_show_sizes(self):
        c = self.model.clocks[self.which]
        self.fields = {"width": str(c["width"]), "height": str(c["height"])}

    def closed_dialog(self):
        wid = self.dialog[0]
        self.display.wait_gone("dialog", lambda: self.display.geometry(wid), 10 * self.slow)
        self.open = self.dialog = None
        self.focus = self.list_focus = None

    def shape_changed(self):
        self.expect_bar_at = None
        self.reshaped = True

    def stable_bar_geometry(self):
        """The bar's geometry once it stays the same for 0.2 s (at most 3 s)."""
        last = self.bar_geometry()
        end = time.monotonic() + 3 * self.slow
        while time.monotonic() < end:
            time.sleep(0.2)
            now = self.bar_geometry()
            if now == last:
                break
            last = now
        return last

    def follow_wm_place(self, what):
        """After a new size or a new native window the window manager may move a
        floating bar to the left (a tenth of it kept on the screen, or all of a
        bar that grew past the right edge): the person takes the bar where it
        stands, and the file must say so. Any other place is a fault."""
        self.reshaped = False
        if self.model.edge != "floating" or self.model.position is None:
            return
        sw, sh = self.screen
        x, y, w, h = self.stable_bar_geometry()
        ax, ay = window_manager.grip_kept(*self.model.position, w, h, sw, sh, GRIP)
        if (x, y) == (ax, ay):
            return
        if y == ay and x < ax:
            self.model.position = (x, sh - y - h)
            self.wm_moves += 1
            self.note("the window manager put the bar at %d,%d (asked %d,%d)" % (x, y, ax, ay))
            if x < 0:
                # The bar keeps its grip on the screen; left of it, no drag can
                # reach the bar until the next start.
                self.fault("place", "after %s the window manager put the bar at %d,%d (asked "
                           "%d,%d) and the bar stayed there: its grip is off the screen" %
                           (what, x, y, ax, ay))
            return
        self.fault("place", "after %s the bar is at %d,%d, asked %d,%d" % (what, x, y, ax, ay))

    def exit_from_menu(self):
        code = self.bar.wait_exit(20 * self.slow)
        self.exits["Exit"] += 1
        self.end_incarnation("Exit", code, want=0)
        self.start_incarnation()

    def bar_geometry(self):
        return self.display.wait("bar geometry", self.bar_window_geometry)

    def bar_window_geometry(self):
        """The bar's geometry; a change of type or of on-top gives the bar a new
        native window, found again by its title."""
        geo = self.display.geometry(self.bar.window)
        if geo:
            return geo
        shown = [w for w in self.display.search(pid=self.bar.pid, name="^BarHost$")
                 if self.display.geometry(w)]
        if len(shown) == 1:
            self.bar.window = shown[0]
            return self.display.geometry(shown[0])
        return None

    def extra_windows(self):
        """Shown windows of the bar's process besides the bar and the open dialog."""
        known = {self.bar.window} | set(self.display.search(pid=self.bar.pid, name="^BarHost$"))
        if self.dialog:
            known.add(self.dialog[0])
        return [w for w in self.display.search(pid=self.bar.pid) if w not in known]

    def in_dialog(self, point):
        if not self.dialog:
            return False
        x, y, w, h = self.dialog[1]
        return x <= point[0] < x + w and y <= point[1] < y + h

    def no_new_window_for(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            extra = self.extra_windows()
            if extra:
                self.fault("window", "a window appeared on a click at the modal bar: %s" % extra)
                self.display.key("Escape")
                return
            time.sleep(0.05)

    # ---- incarnations ------------------------------------------------------------------
    def start_incarnation(self):
        n = len(self.incarnations) + 1
        self.bar = BarProcess(self.args.barhost, self.args.plugin, self.config, self.work,
                              self.env, n)
        self.bar.start()
        self.incarnations.append({"n": n, "bar": self.bar, "start": time.time(), "end": None,
                                  "how": None, "warm": None})
        self.note("start incarnation %d (pid %d)" % (n, self.bar.pid))
        self.reset_person_state()
        self.bar.wait_ready(self.display, 30 * self.slow)
        start_lines = self.bar.stderr_lines()
        if start_lines:
            self.fault("start", "barhost said at start: %s" % " | ".join(start_lines[:3]))
        bad = [f for f in os.listdir(os.path.dirname(self.config)) if ".bad" in f]
        if bad:
            self.fault("file", "a start kept the settings aside as faulty: %s" % bad)
        self.follow_wm_place("start %d" % n)
        self.settle("start %d" % n)
        if n > 1:
            self.restart_checks += 1
        self.check_place()
        self.timeline.append((time.time(), time.time(), False, self.model.seconds_kinds()))
        self.tour()
        self.incarnations[-1]["warm"] = time.time()

    def end_incarnation(self, how, code, want):
        inc = self.incarnations[-1]
        inc["end"], inc["how"], inc["code"] = time.time(), how, code
        self.timeline.append((time.time(), time.time(), self.model.seconds_kinds(), False))
        self.note("end incarnation %d: %s, %s" % (inc["n"], how, self.bar.describe_end()))
        report = self.bar.sanitizer_report()
        if report:
            self.fault("sanitizer", " | ".join(report[:3]))
        if want is not None and code != want:
            self.fault("exit", "after %s barhost ended with %s, not status %d" %
                       (how, self.bar.describe_end() if code is not None else "no end in time",
                        want))
        # Whatever way it ended, the file must hold what was chosen.
        self.check_file_now("after " + how)

    def check_file_now(self, when):
        try:
            with open(self.config) as f:
                parsed = sm.parse(f.read())
        except (OSError, sm.Unparseable) as e:
            self.fault("file", "%s the settings file does not parse: %s" % (when, e))
            return
        diff = self.model.differences(parsed)
        if diff:
            self.fault("settings", "%s the file holds %s" % (when, "; ".join(diff[:4])))
            self.model.adopt(parsed)

    def restart(self, kind):
        self.note("restart by %s with %s open" % (kind, self.open or "nothing"))
        if kind == "SIGTERM":
            code = self.bar.terminate(20 * self.slow)
            want = 0
        else:
            code = self.bar.kill9()
            want = -9
        self.exits[kind] += 1
        self.end_incarnation(kind, code, want)
        self.start_incarnation()

    def tour(self):
        """Every dialog and list once, changing nothing: what Qt makes once per
        process is made before the counts are first taken."""
        p = self.person
        clock, menu, geo = p.open_menu()
        p.dismiss_menu(menu, geo)
        for item, title in ((1, CLOCK_TITLE), (0, HOST_TITLE)):
            clock, menu, geo = p.open_menu()
            since = self.display.mark()
            self.display.key("bce"[item])
            dialog = p.find_dialog(title, since)
            if item == 1:
                self.opened_clock(dialog, clock)
                lists = (("back", 16), ("fore", 16))
                place = p.placed()
                for name, n in lists:
                    self.tour_list(place.field(p.placed().t[name], 10 * place.uy))
                self.tour_hover(place.centre(place.t["scale"]))
                self.display.key("alt+c")
            else:
                self.opened_host(dialog)
                place = p.placed()
                for name in ("count", "which"):
                    self.tour_list(place.field(place.t[name], 10 * place.uy))
                self.tour_hover(place.centre(place.t["width"]))
                # The first new native window of the bar (on top and back) makes
                # what Qt keeps for the rest of the process.
                for _ in range(2):
                    self.display.key("alt+a")
                    self.model.on_top = not self.model.on_top
                    self.settle("tour: always on top %s" % self.model.on_top)
                    self.bar_geometry()
                self.display.key("alt+c")
            self.closed_dialog()
        self.settle("tour")

    def tour_hover(self, point):
        """The pointer over an entry field: its I-beam cursor, made once per process."""
        self.display.move(*point)
        time.sleep(0.2 * self.slow)

    def tour_list(self, point):
        before = set(self.extra_windows())
        self.display.click(*point)
        popup = self.display.wait("open list", lambda: [w for w in self.extra_windows()
                                                        if w not in before])[0]
        self.display.key("Escape")
        self.display.wait_gone("open list", lambda: self.display.geometry(popup))

    # ---- checks after each action --------------------------------------------------------
    def settle(self, what):
        """Waits for the file to hold the model; a fault when it does not in time."""
        self.settles += 1
        start = time.monotonic()
        limit = 3.0 * self.slow
        diff, problem = None, None
        while True:
            if not self.bar.alive():
                raise BarDied("barhost ended: %s" % self.bar.describe_end())
            try:
                with open(self.config) as f:
                    parsed = sm.parse(f.read())
                diff = self.model.differences(parsed)
                problem = None
            except (OSError, sm.Unparseable) as e:
                problem, diff = str(e), None
            if diff == []:
                break
            if time.monotonic() - start > limit:
                if problem:
                    self.fault("file", "after %s: %s" % (what, problem))
                else:
                    self.fault("settings", "after %s the file holds %s" % (what, "; ".join(diff[:4])))
                    self.model.adopt(parsed)
                break
            time.sleep(0.02)
        took = time.monotonic() - start
        self.slowest_save = max(self.slowest_save, took)
        self.last_change = time.monotonic()

    def check_place(self):
        """A floating bar stands where it was left (the saved place, grip kept on screen)."""
        if self.model.edge != "floating" or self.model.position is None:
            return
        sw, sh = self.screen
        x, y, w, h = self.bar_geometry()
        ax, ay = window_manager.grip_kept(*self.model.position, w, h, sw, sh, GRIP)
        if (x, y) != (ax, ay):
            self.fault("place", "the bar is at %d,%d, the file says %s (expected %d,%d)" %
                       (x, y, self.model.position, ax, ay))

    def check_drag(self):
        """The bar stands where the drag took it (or where the window manager
        kept it); the person's model then holds that place."""
        if self.expect_bar_at is None:
            return
        wants = self.expect_bar_at
        self.expect_bar_at = None
        try:
            self.display.wait("bar at %s" % " or ".join(map(str, wants)),
                              lambda: tuple(self.bar_geometry()[:2]) in wants, 3 * self.slow)
        except DriverTimeout:
            self.fault("place", "after a drag the bar is at %s, not %s" %
                       (self.bar_geometry()[:2], " or ".join(map(str, wants))))
            return
        sw, sh = self.screen
        x, y, w, h = self.bar_geometry()
        self.model.position = (x, sh - y - h)

    def check_windows(self):
        """No window left open that the person did not open."""
        extra = self.extra_windows()
        if extra:
            time.sleep(0.3 * self.slow)
            extra = [w for w in self.extra_windows() if self.display.geometry(w)]
        if extra:
            self.trouble("windows open that no action opened: %s; Escape" % extra)
            self.display.key("Escape")
        if self.open is None:
            return
        if not self.display.geometry(self.dialog[0]):
            self.fault("window", "the %s dialog went away by itself" % self.open)
            self.open = self.dialog = None

    def checkpoint(self):
        """Counts and memory of the idle bar, for the state it is in."""
        if self.open is not None or self.incarnations[-1]["warm"] is None:
            return
        key = self.model.state_key()
        now = time.monotonic()
        if key == self.last_checkpoint_key and now - self.last_checkpoint < 5:
            return
        quiet = self.last_change + 0.4 - now
        if quiet > 0:
            time.sleep(quiet)
        counts = self.steady_counts()
        n = self.incarnations[-1]["n"]
        changed = self.ledger.visit((n,) + key, counts)
        if changed:
            self.fault("counts", "in state %s (incarnation %d) %s" % (
                key, n, ", ".join("%s %s -> %s" % (k, a, b) for k, (a, b) in changed.items())))
        sizes = tuple((c["width"], c["height"]) for c in self.model.clocks)
        self.memory.sample(n, sizes, self.bar.rss_kib())
        self.last_checkpoint_key, self.last_checkpoint = key, time.monotonic()

    def counts_now(self):
        counts = dict(("pm " + k, v) for k, v in self.bar.pm_counts(10 * self.slow).items())
        counts.update(self.bar.fd_counts())
        counts.update(("X " + k, v) for k, v in self.bar.x_resources(self.display).items())
        return counts

    def steady_counts(self):
        """Counts that two readings half a second apart agree on: a save timer
        still running or a pool thread about to end is no state of the bar."""
        counts = self.counts_now()
        for _ in range(4):
            time.sleep(0.5 * self.slow)
            again = self.counts_now()
            if again == counts:
                break
            counts = again
        return counts

    # ---- the loop ----------------------------------------------------------------------
    def step(self):
        before = self.model.seconds_kinds()
        begin = time.time()
        what = "?"
        try:
            if self.open is None:
                r = self.rng.random()
                if r < 0.75:
                    what = self.person.idle_menu()
                elif r < 0.92:
                    what = self.person.drag_grip()
                else:
                    pause = self.rng.uniform(0.2, 1.5)
                    time.sleep(pause)
                    what = "a look at the clock for %.1f s" % pause
            elif self.open == "clock":
                what = self.person.clock_action()
            else:
                what = self.person.host_action()
            self.actions += 1
            self.note(what)
            if self.reshaped:
                self.follow_wm_place(what)
            self.check_drag()
            self.settle(what)
            self.check_windows()
            self.checkpoint()
            self.check_face()
        except (DriverTimeout, RuntimeError, subprocess.TimeoutExpired) as e:
            # An X tool that failed or hung: the driver sets things straight.
            self.judge(what, e)
        except BarDied as e:
            self.died(str(e))
        self.timeline.append((begin, time.time(), before, self.model.seconds_kinds()))

    def judge(self, what, e):
        """A wait of the driver ran out: a fault of barhost when it is gone or does
        not answer, or when a menu or dialog did not come for input the X server
        took; otherwise the driver lost its way, and sets things straight."""
        if not self.bar.alive():
            self.died("barhost ended: %s" % self.bar.describe_end())
            return
        try:
            self.bar.pm_counts(10 * self.slow)
        except BarDied as dead:
            self.fault("hang", "%s (during: %s)" % (dead, what))
            self.bar.kill9()
            self.end_incarnation("hang", None, None)
            self.start_incarnation()
            return
        if isinstance(e, NotShown) and e.arrived is False:
            self.input_lost.append(str(e))
            self.trouble("%s (during: %s)" % (e, what))
        elif isinstance(e, NotShown):
            self.fault("missing", "%s (during: %s)" % (e, what))
        else:
            self.trouble("%s (during: %s)" % (e, what))
        self.resync()

    # ---- the face's pixels ---------------------------------------------------------------
    def check_face(self):
        """Now and then, with no dialog open, one clock's face read from the
        screen must equal `barhost snapshot` of a second it may show."""
        if self.open is not None or self.incarnations[-1]["warm"] is None:
            return
        if time.monotonic() - self.last_face < FACE_EVERY_S:
            return
        self.last_face = time.monotonic()
        sw, sh = self.screen
        clocks = self.model.clocks
        shown = [(i, r) for i, r in enumerate(self.person.clock_rects())
                 if clocks[i]["displayType"] == 1 and r[2] > 0 and r[3] > 0 and
                 r[0] >= 0 and r[1] >= 0 and r[0] + r[2] <= sw and r[1] + r[3] <= sh]
        if not shown:
            return
        with_seconds = [c for c in shown if clocks[c[0]]["appearance"] & SHOW_SECOND]
        i, rect = self.face_rng.choice(with_seconds or shown)
        clock = dict(clocks[i])
        clock["width"], clock["height"] = rect[2], rect[3]  # shown smaller when the bar must fit
        misses = []
        for look in range(FACE_LOOKS):
            try:
                reason, detail = face_check.check(self.env, self.snapshots, clock, rect)
            except face_check.FaceError as e:
                self.fault("face", "the face of clock %d could not be judged: %s" % (i + 1, e))
                return
            if reason is None:
                self.face_checks += 1
                self.face_seconds += bool(clock["appearance"] & SHOW_SECOND)
                self.note("face of clock %d at %s shows %s" % (
                    i + 1, rect, time.strftime("%H:%M:%S", time.localtime(detail))))
                if misses:
                    self.face_second_looks.append("clock %d: %s" % (i + 1, misses[0]))
                    self.note("face of clock %d matched on look %d; before: %s" %
                              (i + 1, look + 1, " | ".join(misses)))
                return
            misses.append("%s, saved %s" % (reason, detail[0]))
            time.sleep(0.3 * self.slow)
        self.fault("face", "clock %d at %s (%s) shows %s" % (
            i + 1, rect, " ".join("%s=%s" % kv for kv in sorted(clock.items())),
            " | ".join(misses)))

    def resync(self):
        for _ in range(3):
            self.display.key("Escape")
            time.sleep(0.2)
        for title in (CLOCK_TITLE, HOST_TITLE):
            for wid in self.display.search(pid=self.bar.pid, name=title):
                geo = self.display.geometry(wid)
                if geo:
                    self.display.click(geo[0] + geo[2] // 2, geo[1] + 11)
                    self.display.key("alt+c")
                    time.sleep(0.3)
        self.reset_person_state()
        try:
            with open(self.config) as f:
                self.model.adopt(sm.parse(f.read()))
        except (OSError, sm.Unparseable) as e:
            self.fault("file", "while setting the driver straight: %s" % e)

    def died(self, text):
        tail = " | ".join(self.bar.stderr_lines()[-5:])
        self.fault("crash", "%s; stderr: %s" % (text, tail))
        code = self.bar.wait_exit(5)
        self.end_incarnation("crash", code, None)
        self.start_incarnation()

    def schedule(self, seconds):
        """When the SIGTERMs and kill -9s come: at least one of each, one more of each
        every ten minutes, at random moments after the first fifth of the run."""
        n = max(1, int(seconds // 600) + (1 if seconds >= 600 else 0))
        events = []
        for kind in ("SIGTERM", "kill -9"):
            for _ in range(n):
                events.append((self.rng.uniform(0.2, 0.9) * seconds, kind))
        return sorted(events)

    def go(self):
        try:
            return self.go_on()
        finally:
            if self.record:
                self.record.stop()

    def go_on(self):
        args = self.args
        xsession.install_cleanup()
        _, display = xsession.start_xvfb(self.work)
        self.record = input_record.InputRecord(display)
        if not self.record.working:
            print("no record of the X server's input (%s): every missing menu or dialog is "
                  "barhost's fault" % self.record.error, flush=True)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR",
                                 "SESSION_MANAGER")}
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env.update(DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_RUNTIME_DIR=runtime)
        if args.sanitized:
            self.env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
            if args.lsan_suppressions:
                self.env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % args.lsan_suppressions
        self.display = Display(self.env, self.record)
        self.snapshots = face_check.Snapshots(args.barhost, args.plugin, self.work, self.env)
        if not args.no_wm:
            xsession.start_openbox(self.work, self.env)
        self.screen = self.display.screen_size()
        self.person = Person(self, self.rng)
        watch = checks.FileWatch(self.config)
        watch.start()
        if args.tour_then_idle:
            return self.tour_then_idle(args.seconds)
        events = self.schedule(args.seconds)
        began = time.monotonic()
        self.start_incarnation()
        hard_end = began + args.seconds + 300 * self.slow
        while time.monotonic() - began < args.seconds and time.monotonic() < hard_end:
            if events and time.monotonic() - began >= events[0][0]:
                kind = events.pop(0)[1]
                try:
                    self.restart(kind)
                except DriverTimeout as e:
                    self.judge("the start after " + kind, e)
                except BarDied as e:
                    self.died(str(e))
                continue
            self.step()
        self.finish()
        watch.stop()
        return self.report(watch)

    def finish(self):
        """Dialogs closed, a last count, then SIGTERM: status 0 and the file as chosen."""
        if self.open is not None:
            self.resync()
        try:
            self.settle("the end")
            self.checkpoint()
        except (BarDied, DriverTimeout) as e:
            self.fault("crash", "at the end: %s" % e)
        code = self.bar.terminate(20 * self.slow)
        self.exits["SIGTERM"] += 1
        self.end_incarnation("SIGTERM at the end", code, 0)

    # ---- the report ----------------------------------------------------------------------
    def tick_figures(self):
        covered, inside, gaps, largest = 0.0, 0, [], 0.0
        for inc in self.incarnations:
            first, ticks = inc["bar"].ticks_and_paint()
            if first is None:
                continue
            start, end = first / 1e9, inc["end"] or time.time()
            spans = self.seconds_spans(start, end)
            c, i, g, l = checks.tick_gaps(ticks, spans)
            covered, inside, largest = covered + c, inside + i, max(largest, l)
            gaps += [(inc["n"], t, d) for t, d in g]
        return covered, inside, gaps, largest

    def seconds_spans(self, start, end):
        """Wall-time spans within [start, end] when the model surely showed seconds."""
        spans, open_at = [], None
        for begin, finish, before, after in sorted(self.timeline):
            if finish < start or begin > end:
                continue
            if before and not after and open_at is not None:
                spans.append((open_at, begin))
                open_at = None
            elif after and not before:
                open_at = max(finish, start)
            elif before and after and before != after and open_at is not None:
                # Between a clock and an uptime the tick moves to the other
                # kind of second: up to one second more than a gap of either.
                spans.append((open_at, begin))
                open_at = max(finish, start)
            elif open_at is None and before and after:
                open_at = max(finish, start)
        if open_at is not None:
            spans.append((open_at, end))
        return spans

    def tour_then_idle(self, seconds):
        """The start's tour of every dialog, then the bar left alone: its memory
        at the end of the tour and after `seconds` more with nothing done."""
        self.start_incarnation()
        toured = self.bar.memory_kib()
        time.sleep(seconds)
        idle = self.bar.memory_kib()
        code = self.bar.terminate(20 * self.slow)
        print("tour, then idle for %.0f s: barhost %s" % (seconds, os.path.basename(self.args.barhost)))
        print("%-36s %10s %10s" % ("KiB", "toured", "idle after"))
        for name, key in (("private anonymous", "Anonymous"), ("PSS", "Pss"),
                          ("PSS of memory shared (X server)", "Pss_Shmem"), ("RSS", "Rss")):
            print("%-36s %10d %10d" % (name, toured.get(key, 0), idle.get(key, 0)))
        if code != 0:
            print("barhost ended with %s" % self.bar.describe_end())
            return 1
        return 0

    def report(self, watch):
        rows = []
        crashes = [f for f in self.faults if f[0] in ("crash", "hang", "sanitizer")]
        exits_bad = [f for f in self.faults if f[0] == "exit"]
        ok = lambda bad: "ok" if not bad else "FAIL"  # noqa: E731
        cores = [f for f in os.listdir(os.path.join(self.work, "cwd")) if f.startswith("core")]
        ended = ", ".join("%d %s" % (v, k) for k, v in self.exits.items())
        rows.append(("exits", "%d starts; %s; %d unasked" % (len(self.incarnations), ended,
                                                             len(crashes)),
                     "each as asked", ok(crashes or exits_bad)))
        rows.append(("cores", str(len(cores)), "0", ok(cores)))
        rows.append(("file parses", "%d reads, %d not parseable, %d missing" %
                     (watch.reads, len(watch.bad), watch.missing_after_first), "0",
                     ok(watch.bad or watch.missing_after_first)))
        wrong = [f for f in self.faults if f[0] in ("settings", "file", "start")]
        rows.append(("file as chosen", "%d actions, %d restarts checked, %d wrong; slowest %.2f s" %
                     (self.actions, self.restart_checks + len(self.incarnations), len(wrong),
                      self.slowest_save), "0 wrong", ok(wrong)))
        growth, where = self.memory.growth()
        # ASan keeps freed blocks in its quarantine (up to 256 MiB): resident
        # memory only grows there, and is judged on the normal build.
        rows.append(("RSS growth", "%+d KiB (%d samples%s)" %
                     (growth, self.memory.samples,
                      ", incarnation %d" % where[0] if where else ""),
                     "not judged under ASan" if self.args.sanitized
                     else "< %d KiB" % MEMORY_LIMIT_KIB,
                     "-" if self.args.sanitized else ok(growth >= MEMORY_LIMIT_KIB)))
        drifts = [f for f in self.faults if f[0] == "counts"]
        rows.append(("counts same per state", "%d states, %d revisits, %d differ" %
                     (len(self.ledger.reference), self.ledger.revisits, len(drifts)),
                     "0 differ", ok(drifts)))
        covered, inside, gaps, largest = self.tick_figures()
        rows.append(("every second ticked", "%.0f s with seconds, %d ticks, largest gap %.2f s, "
                     "%d gaps" % (covered, inside, largest, len(gaps)), "gap < 1.5 s",
                     ok(gaps)))
        others = [f for f in self.faults if f[0] in ("place", "window")]
        rows.append(("bar and dialogs", "%d faults; %d places the window manager chose" %
                     (len(others), self.wm_moves), "0", ok(others)))
        faces = [f for f in self.faults if f[0] == "face"]
        rows.append(("faces by pixels", "%d looks equal to a snapshot (%d with seconds), %d "
                     "on a second look; %d snapshots" %
                     (self.face_checks, self.face_seconds, len(self.face_second_looks),
                      self.snapshots.made), "0 wrong", ok(faces)))
        rows.append(("menus and dialogs", "%d menus, %d dialogs opened; %d input the X server "
                     "never took" % (self.menus_opened, self.dialogs_opened,
                                     len(self.input_lost)), "all came",
                     ok([f for f in self.faults if f[0] == "missing"])))
        rows.append(("driver", "%d actions, %d lost its way" % (self.actions, len(self.troubles)),
                     "<= max(3, actions/50)", "ok" if not self.too_lost() else "FAIL"))
        text = checks.table(rows)
        print("monkey run: %d s, seed %d, %s" % (self.args.seconds, self.args.seed,
                                                 os.path.basename(self.args.barhost)))
        print(text)
        for inc, t, d in gaps[:10]:
            print("tick gap: incarnation %d at %s, %.2f s" % (inc, time.strftime(
                "%H:%M:%S", time.localtime(t)), d))
        for t, reason, body in watch.bad[:3]:
            print("unparseable read: %s\n%s" % (reason, body))
        for kind, said in self.faults[:20]:
            print("fault %s: %s" % (kind, said))
        for t in self.troubles[:10]:
            print("driver: %s" % t)
        for t in self.face_second_looks[:10]:
            print("face matched only on a later look: %s" % t)
        if self.args.report:
            with open(self.args.report, "w") as f:
                f.write(text + "\n")
        if self.faults or any(r[3] == "FAIL" for r in rows if r[0] != "driver"):
            return 1
        if self.too_lost():
            print("the driver lost its way too often to judge the run")
            return 3
        return 0

    def too_lost(self):
        return len(self.troubles) > max(3, self.actions // 50)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--build", default="build", help="a build folder (bin/barhost, lib/libsegclock.so)")
    ap.add_argument("--barhost")
    ap.add_argument("--plugin")
    ap.add_argument("--sanitized", action="store_true",
                    help="the build is sanitized: longer limits, leak suppressions")
    ap.add_argument("--lsan-suppressions")
    ap.add_argument("--no-wm", action="store_true", help="no window manager")
    ap.add_argument("--work", help="keep the run's files here (default: a temporary folder, "
                    "removed when the run is clean)")
    ap.add_argument("--report", help="write the table to this file too")
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--tour-then-idle", action="store_true",
                    help="only the start's tour of every dialog, then --seconds with nothing "
                    "done; prints the memory after each")
    ap.add_argument("--attempts", type=int, default=1,
                    help="runs made at most while a run cannot be set up or judged (status 2 "
                    "or 3); a fault of barhost ends at once")
    args = ap.parse_args()
    missing = [t for t in TOOLS if not shutil.which(t)]
    if missing:
        print("SKIP: %s not installed (scripts/bootstrap installs them)" % ", ".join(missing))
        return 77
    args.barhost = os.path.abspath(args.barhost or os.path.join(args.build, "bin", "barhost"))
    args.plugin = os.path.abspath(args.plugin or os.path.join(args.build, "lib", "libsegclock.so"))
    if args.lsan_suppressions:  # read by barhost, which runs in a folder of its own
        args.lsan_suppressions = os.path.abspath(args.lsan_suppressions)
    allow_cores()
    keep = args.work is not None
    first_work = args.work
    for attempt in range(1, args.attempts + 1):
        run = Run(args)
        try:
            status = run.go()
        except xsession.SessionError as e:
            print("the run could not be set up: %s" % e)
            status = 2
        finally:
            xsession.stop_all()
        if status == 0 and not keep:
            shutil.rmtree(run.work, ignore_errors=True)
        else:
            print("the run's files: %s" % run.work)
        # A fault of barhost (1) is final; a run that could not be made or
        # judged (2, 3) says nothing about barhost and is made again.
        if status not in (2, 3) or attempt == args.attempts:
            return status
        print("attempt %d could not judge barhost; the same seed again" % attempt)
        if keep:
            args.work = "%s.%d" % (first_work.rstrip("/"), attempt + 1)
    return status


if __name__ == "__main__":
    sys.exit(main())
