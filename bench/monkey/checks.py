"""What the run measures and how it judges it.

FileWatch reads the settings file all the time from a thread of its own: a
file that does not parse at any moment is a fault. Ledger keeps, for each
state that can come back, the counts seen the first time after the warm-up
and every later visit must give the same. Ticks finds the seconds a clock
showing seconds went without a repaint.
"""
import os
import threading
import time

import settings_model


class FileWatch(threading.Thread):
    def __init__(self, path, period=0.02):
        super().__init__(daemon=True)
        self.path = path
        self.period = period
        self.reads = 0
        self.bad = []          # (time, reason, text) of reads that did not parse
        self.missing_after_first = 0
        self.seen = False
        self._halt = threading.Event()

    def run(self):
        while not self._halt.is_set():
            self.read_once()
            time.sleep(self.period)

    def read_once(self):
        try:
            with open(self.path) as f:
                text = f.read()
        except FileNotFoundError:
            if self.seen:
                self.missing_after_first += 1
            return
        self.seen = True
        self.reads += 1
        try:
            settings_model.parse(text)
        except settings_model.Unparseable as e:
            if len(self.bad) < 20:
                self.bad.append((time.time(), str(e), text))

    def stop(self):
        self._halt.set()
        self.join(timeout=5)


class Ledger:
    """Counts per state: the first visit after the warm-up is the reference."""

    def __init__(self):
        self.reference = {}    # key -> (counts, when)
        self.visits = 0
        self.revisits = 0
        self.drifts = []       # (key, reference, now)

    def visit(self, key, counts):
        self.visits += 1
        ref = self.reference.get(key)
        if ref is None:
            self.reference[key] = counts
            return None
        self.revisits += 1
        changed = {k: (ref[k], counts.get(k)) for k in ref if counts.get(k) != ref[k]}
        if changed:
            self.drifts.append((key, changed))
        return changed or None


class Memory:
    """Resident memory per incarnation and state of sizes, after the warm-up."""

    def __init__(self):
        self.first = {}        # (incarnation, key) -> kib
        self.last = {}
        self.samples = 0

    def sample(self, incarnation, key, kib):
        self.samples += 1
        self.first.setdefault((incarnation, key), kib)
        self.last[(incarnation, key)] = kib

    def growth(self):
        """(largest growth in KiB between the first and the last visit of a state, its key)."""
        best, where = 0, None
        for k, first in self.first.items():
            g = self.last[k] - first
            if where is None or g > best:
                best, where = g, k
        return best, where


def tick_gaps(ticks_ns, spans, margin=1.5, limit=1.5):
    """Seconds a clock showing seconds went without a tick.

    ticks_ns: tick times of one incarnation; spans: (start, end) wall times in
    seconds during which the model had some clock showing seconds. Each span
    is trimmed by `margin` at both ends (a change takes effect at the next
    tick); within it the gap between consecutive ticks (and from the span's
    start to the first, from the last to its end) must stay under `limit`.
    Returns (seconds covered, ticks inside, [(gap start, gap seconds)...], largest gap).
    """
    ticks = sorted(t / 1e9 for t in ticks_ns)
    covered, inside, gaps, largest = 0.0, 0, [], 0.0
    for start, end in spans:
        a, b = start + margin, end - margin
        if b - a < 2 * limit:
            continue
        covered += b - a
        points = [t for t in ticks if a <= t <= b]
        inside += len(points)
        edges = [a] + points + [b]
        for p, q in zip(edges, edges[1:]):
            largest = max(largest, q - p)
            if q - p >= limit:
                gaps.append((p, q - p))
    return covered, inside, gaps, largest


def table(rows):
    """Rows of (check, measured, limit, verdict) as an aligned text table."""
    head = ("check", "measured", "limit", "result")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(4)]
    line = "  ".join("-" * w for w in widths)
    out = ["  ".join(str(h).ljust(w) for h, w in zip(head, widths)), line]
    for r in rows:
        out.append("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))
    return "\n".join(out)
