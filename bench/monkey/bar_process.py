"""One barhost process of the run: started, probed and ended.

Each start is an incarnation with its own tick log and counts file. The probes
read what the kernel and the X server say of the process (resident memory,
open descriptors, X resources of its connection) and, through the bar's
--counts-file door, the PM layer's own counts.
"""
import os
import re
import resource
import signal
import subprocess
import time

from xsession import track, untrack

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer")


class BarDied(Exception):
    """barhost ended when nothing asked it to."""


def allow_cores():
    """Cores as large as they come, for every process started from now on."""
    soft, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


class BarProcess:
    def __init__(self, barhost, plugin, config, work, env, number):
        self.number = number
        self.ticks = os.path.join(work, "ticks.%d" % number)
        self.counts_path = os.path.join(work, "counts.%d" % number)
        self.err_path = os.path.join(work, "barhost.%d.err" % number)
        self.cwd = os.path.join(work, "cwd")
        os.makedirs(self.cwd, exist_ok=True)
        self.env = env
        self.args = [barhost, "--plugin", plugin, "--config", config, "--tick-log", self.ticks,
                     "--counts-file", self.counts_path]
        self.proc = None
        self.started = None
        self.ended = None
        self.window = None
        self.res_base = None
        self.answers = 0

    def start(self):
        for path in (self.ticks, self.counts_path):
            if os.path.exists(path):
                os.remove(path)  # both are appended to
        err = open(self.err_path, "wb")
        self.proc = track(subprocess.Popen(self.args, env=self.env, cwd=self.cwd,
                                           stdin=subprocess.DEVNULL, stdout=err, stderr=err))
        self.started = time.time()

    @property
    def pid(self):
        return self.proc.pid

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_ready(self, display, limit=30.0):
        """The bar's window is shown and its loop runs (the first paint is logged)."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            if not self.alive():
                raise BarDied("barhost ended while starting: %s" % self.describe_end())
            if self._first_paint() and display.search(pid=self.pid, name="^BarHost$"):
                self.window = display.search(pid=self.pid, name="^BarHost$")[0]
                return
            time.sleep(0.05)
        raise BarDied("barhost showed no painted bar within %.0f s" % limit)

    def _first_paint(self):
        try:
            with open(self.ticks) as f:
                return "first-paint " in f.read()
        except OSError:
            return False

    # ---- ending --------------------------------------------------------------------------
    def terminate(self, limit=20.0):
        """SIGTERM; the exit status, or None when it did not end in time (then killed)."""
        self.proc.send_signal(signal.SIGTERM)
        return self._wait(limit)

    def kill9(self):
        self.proc.kill()
        return self._wait(20.0)

    def wait_exit(self, limit=20.0):
        return self._wait(limit)

    def _wait(self, limit):
        try:
            code = self.proc.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            code = None
        self.ended = time.time()
        untrack(self.proc)
        return code

    def describe_end(self):
        code = self.proc.poll()
        if code is None:
            return "still running"
        if code < 0:
            return "killed by signal %d (%s)" % (-code, signal.Signals(-code).name)
        return "exit status %d" % code

    def stderr_lines(self):
        try:
            with open(self.err_path, errors="replace") as f:
                return f.read().splitlines()
        except OSError:
            return []

    def sanitizer_report(self):
        return [l for l in self.stderr_lines() if any(m in l for m in SANITIZER_MARKS)]

    # ---- probes --------------------------------------------------------------------------
    def memory_kib(self):
        """The kernel's sums of the process's mappings (smaps_rollup), in KiB."""
        out = {}
        with open("/proc/%d/smaps_rollup" % self.pid) as f:
            for line in f:
                m = re.match(r"^(\w+):\s+(\d+) kB", line)
                if m:
                    out[m.group(1)] = int(m.group(2))
        return out

    def rss_kib(self):
        with open("/proc/%d/status" % self.pid) as f:
            m = re.search(r"^VmRSS:\s*(\d+) kB", f.read(), re.M)
        return int(m.group(1))

    def fd_counts(self):
        """Open descriptors, with the eventfds told apart: each thread Qt's pool
        starts for image work holds one, and the thread ends after half a
        minute idle, so eventfds less threads is what stays the same."""
        fds = eventfds = 0
        for name in os.listdir("/proc/%d/fd" % self.pid):
            try:
                target = os.readlink("/proc/%d/fd/%s" % (self.pid, name))
            except OSError:
                continue
            if target == "anon_inode:[eventfd]":
                eventfds += 1
            else:
                fds += 1
        threads = len(os.listdir("/proc/%d/task" % self.pid))
        return {"fds": fds, "eventfds - threads": eventfds - threads}

    def pm_counts(self, limit=10.0):
        """The PM layer's counts, asked through SIGUSR1 and read from the counts file."""
        want = self.answers + 1
        self.proc.send_signal(signal.SIGUSR1)
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            try:
                with open(self.counts_path) as f:
                    text = f.read()
            except OSError:
                text = ""
            for line in text.splitlines():
                words = line.split()
                if len(words) >= 2 and words[0] == "counts" and int(words[1]) == want:
                    self.answers = want
                    return {words[i]: int(words[i + 1]) for i in range(2, len(words) - 1, 2)}
            if not self.alive():
                raise BarDied("barhost ended while asked for its counts: %s" % self.describe_end())
            time.sleep(0.02)
        raise BarDied("barhost gave no counts within %.0f s (its loop does not run)" % limit)

    def x_resources(self, display):
        """Counts of X resources of the bar's connection (X-Resource extension, xrestop)."""
        if self.res_base is None:
            self.res_base = self.window & ~0x1FFFFF
        out = display.run("xrestop", "-b", "-m", "1")
        for block in re.split(r"\n(?=\d+ - )", out):
            m = re.search(r"res_base\s*:\s*(0x[0-9a-fA-F]+|\d+)", block)
            if m and int(m.group(1), 0) == self.res_base:
                fields = dict(re.findall(r"^\s*(windows|GCs|fonts|pixmaps|pictures|glyphsets|"
                                         r"colormaps|passive grabs|cursors|unknowns)\s*:\s*(\d+)",
                                         block, re.M))
                return {k: int(v) for k, v in fields.items()}
        raise BarDied("the X server knows no client with the bar's resources")

    def ticks_and_paint(self):
        """(first paint ns, [tick ns...]) from this incarnation's tick log."""
        first, ticks = None, []
        try:
            with open(self.ticks) as f:
                for line in f:
                    words = line.split()
                    if len(words) == 2 and words[0] == "tick":
                        ticks.append(int(words[1]))
                    elif len(words) == 2 and words[0] == "first-paint":
                        first = int(words[1])
        except OSError:
            pass
        return first, ticks
