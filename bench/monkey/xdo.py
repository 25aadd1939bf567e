"""Real input and window lookups through xdotool and xwininfo.

Every lookup waits for what it looks for (polling, with a limit) instead of
sleeping a fixed time; a limit passed raises DriverTimeout, which the run
weighs against the state of barhost before blaming either side.
"""
import re
import subprocess
import time


class DriverTimeout(Exception):
    """Something the harness waited for did not come in time."""


class NotShown(DriverTimeout):
    """A pop-up menu or dialog did not come after the input that asks for it.
    arrived: what the X server's record says of that input (True: all of it
    was taken; False: some never came; None: no record to tell)."""

    def __init__(self, what, arrived, record_text):
        DriverTimeout.__init__(self, "%s; %s" % (what, record_text))
        self.what = what
        self.arrived = arrived


class Display:
    def __init__(self, env, record=None):
        self.env = env
        self.record = record  # input_record.InputRecord, or None
        self.last_press = (-1.0, None)  # when and where the last button went down
        self.sent = []  # (monotonic time before sending, "button" or "key", button or key count)

    # Two presses at one spot within Qt's double-click time (400 ms) make a
    # double-click: in an entry field it selects the word, and the person's
    # model would be wrong about what Backspace then takes away. A person who
    # means two single clicks leaves more time between them.
    DOUBLE_CLICK_S = 0.5
    DOUBLE_CLICK_PX = 6

    def press_apart(self, x, y):
        at, where = self.last_press
        wait = at + self.DOUBLE_CLICK_S - time.monotonic()
        if where is not None and wait > 0 and \
                abs(where[0] - x) <= self.DOUBLE_CLICK_PX and abs(where[1] - y) <= self.DOUBLE_CLICK_PX:
            time.sleep(wait)

    def pressed_at(self, x, y):
        # Stamped once xdotool has returned: the press was made by then. A stamp
        # taken before xdotool started left the next press as little as 0.5 s
        # less the first xdotool's start-up after it, within the double-click
        # time on a loaded machine.
        self.last_press = (time.monotonic(), (x, y))

    def note_sent(self, kind, detail):
        self.sent.append((time.monotonic(), kind, detail))
        del self.sent[:-200]

    def mark(self):
        """A moment to ask the X server's record about, for the input sent after it."""
        return time.monotonic()

    def input_arrived(self, since, settle=1.0):
        """(arrived, text): whether every press sent since `since` is in the X
        server's record (None when there is no record)."""
        if self.record is None or not self.record.working:
            why = self.record.error if self.record else "no record"
            return None, "the X server's record of input cannot tell (%s)" % why
        sent = [s for s in self.sent if s[0] >= since]
        buttons = {}
        keys = 0
        for _, kind, detail in sent:
            if kind == "button":
                buttons[detail] = buttons.get(detail, 0) + 1
            else:
                keys += detail
        deadline = time.monotonic() + settle
        while True:
            seen = self.record.since(since)
            got = {}
            for _, kind, detail in seen:
                if kind == "button" and detail != "up":
                    got[detail] = got.get(detail, 0) + 1
            ups = sum(1 for e in seen if e[1] == "button" and e[2] == "up")
            got_keys = sum(1 for e in seen if e[1] == "key")
            ok = all(got.get(b, 0) >= n for b, n in buttons.items()) and \
                ups >= sum(buttons.values()) and got_keys >= keys
            if ok or time.monotonic() >= deadline:
                break
            time.sleep(0.05)
        text = "sent %s; the X server took %s" % (
            self.describe(buttons, keys, None),
            self.describe(got, got_keys, ups))
        return ok, text

    @staticmethod
    def describe(buttons, keys, ups):
        parts = ["button %s x%d" % (b, n) for b, n in sorted(buttons.items())]
        if ups is not None:
            parts.append("%d releases" % ups)
        parts.append("%d key presses" % keys)
        return ", ".join(parts)

    def run(self, *args, check=True):
        r = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=20)
        if check and r.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(args), r.returncode, r.stderr.strip()))
        return r.stdout

    # ---- looking -----------------------------------------------------------------------
    def search(self, pid=None, name=None, classname=None, visible=True):
        """Window ids (ints) matching every criterion given."""
        args = ["xdotool", "search", "--all"]
        if visible:
            args.append("--onlyvisible")
        if pid is not None:
            args += ["--pid", str(pid)]
        if classname is not None:
            args += ["--classname", classname]
        if name is not None:
            args += ["--name", name]
        elif pid is None and classname is None:
            args += ["--name", "."]
        r = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=20)
        return [int(w) for w in r.stdout.split()]

    def geometry(self, wid):
        """(x, y, width, height) of the window on the root, or None once it is gone."""
        r = subprocess.run(["xwininfo", "-id", str(wid)], env=self.env, capture_output=True,
                           text=True, timeout=20)
        if r.returncode != 0:
            return None
        values = {}
        for key, name in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                          ("w", "Width"), ("h", "Height"), ("state", "Map State")):
            m = re.search(r"^\s*%s:\s*(\S+)" % re.escape(name), r.stdout, re.M)
            if not m:
                return None
            values[key] = m.group(1)
        if values["state"] != "IsViewable":
            return None
        return int(values["x"]), int(values["y"]), int(values["w"]), int(values["h"])

    def focus(self):
        r = subprocess.run(["xdotool", "getwindowfocus"], env=self.env, capture_output=True,
                           text=True, timeout=20)
        try:
            return int(r.stdout.strip())
        except ValueError:
            return None

    def screen_size(self):
        out = self.run("xdpyinfo")
        m = re.search(r"dimensions:\s*(\d+)x(\d+) pixels", out)
        return int(m.group(1)), int(m.group(2))

    def wait(self, what, probe, limit=10.0):
        """Polls probe() until it returns something true; returns that."""
        deadline = time.monotonic() + limit
        while True:
            value = probe()
            if value:
                return value
            if time.monotonic() >= deadline:
                raise DriverTimeout("no %s within %.0f s" % (what, limit))
            time.sleep(0.05)

    def wait_gone(self, what, probe, limit=10.0):
        self.wait(what + " gone", lambda: not probe(), limit)

    # ---- acting ------------------------------------------------------------------------
    def move(self, x, y):
        self.run("xdotool", "mousemove", str(int(x)), str(int(y)))

    def click(self, x, y, button=1, apart=True):
        if apart:
            self.press_apart(int(x), int(y))
        self.note_sent("button", button)
        self.run("xdotool", "mousemove", str(int(x)), str(int(y)), "click", str(button))
        self.pressed_at(int(x), int(y))

    def drag(self, x0, y0, x1, y1, steps=4):
        self.press_apart(int(x0), int(y0))
        args = ["xdotool", "mousemove", str(int(x0)), str(int(y0)), "mousedown", "1"]
        for i in range(1, steps + 1):
            args += ["mousemove", str(int(x0 + (x1 - x0) * i / steps)),
                     str(int(y0 + (y1 - y0) * i / steps))]
        args += ["mouseup", "1"]
        self.note_sent("button", 1)
        self.run(*args)
        self.pressed_at(int(x0), int(y0))

    def key(self, *keys):
        self.note_sent("key", sum(len(k.split("+")) for k in keys))
        self.run("xdotool", "key", "--delay", "20", *keys)

    def type(self, text):
        # "--": a text such as "-5" is typed, not read as an option.
        self.note_sent("key", len(text))
        self.run("xdotool", "type", "--delay", "20", "--", text)
