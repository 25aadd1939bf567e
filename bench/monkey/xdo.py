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


class Display:
    def __init__(self, env):
        self.env = env
        self.last_press = (-1.0, None)  # when and where the last button went down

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
        self.last_press = (time.monotonic(), (x, y))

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

    def click(self, x, y, button=1):
        self.press_apart(int(x), int(y))
        self.run("xdotool", "mousemove", str(int(x)), str(int(y)), "click", str(button))

    def drag(self, x0, y0, x1, y1, steps=4):
        self.press_apart(int(x0), int(y0))
        args = ["xdotool", "mousemove", str(int(x0)), str(int(y0)), "mousedown", "1"]
        for i in range(1, steps + 1):
            args += ["mousemove", str(int(x0 + (x1 - x0) * i / steps)),
                     str(int(y0 + (y1 - y0) * i / steps))]
        args += ["mouseup", "1"]
        self.run(*args)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "20", *keys)

    def type(self, text):
        # "--": a text such as "-5" is typed, not read as an option.
        self.run("xdotool", "type", "--delay", "20", "--", text)
