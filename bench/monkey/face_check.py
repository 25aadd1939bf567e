"""What a clock's face shows on the screen, against what it should show.

The tick log is written before the repaint, so a clock that ticks there but
shows a blank face or a wrong second would pass on the log alone. Here the
face's pixels are read from the X server (ImageMagick's import of the root
window, which is one GetImage: one moment of the screen) and compared with
`barhost snapshot` of the same settings and size at a given second. The
second shown is not known to the pixel: the capture is compared with the
seconds it can honestly show (the one before the capture began, for a tick
not yet painted, up to the one it ended in) and must equal one of them.
"""
import math
import os
import subprocess
import time


class FaceError(Exception):
    """A tool of the check failed: no judgement of the face."""


def _run(args, env, what):
    r = subprocess.run(args, env=env, capture_output=True, timeout=30)
    if r.returncode != 0:
        raise FaceError("%s failed (%d): %s" % (what, r.returncode,
                                                 r.stderr.decode(errors="replace").strip()[:200]))
    return r


def capture(env, rect):
    """The screen's RGB bytes in rect (left, top, width, height)."""
    x, y, w, h = rect
    r = _run(["import", "-silent", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y),
              "+repage", "-depth", "8", "rgb:-"], env, "import")
    if len(r.stdout) != w * h * 3:
        raise FaceError("import gave %d bytes for %dx%d" % (len(r.stdout), w, h))
    return r.stdout


def rgb_of_png(env, path, w, h):
    r = _run(["convert", path, "-alpha", "off", "-depth", "8", "rgb:-"], env, "convert")
    if len(r.stdout) != w * h * 3:
        raise FaceError("convert gave %d bytes for %dx%d" % (len(r.stdout), w, h))
    return r.stdout


def save_png(env, rgb, w, h, path):
    p = subprocess.run(["convert", "-size", "%dx%d" % (w, h), "-depth", "8", "rgb:-", path],
                       input=rgb, env=env, capture_output=True, timeout=30)
    return p.returncode == 0


def blank(rgb):
    """One colour all over: no segment drawn."""
    return rgb[:3] * (len(rgb) // 3) == rgb


def utc_text(second):
    return time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(second))


class Snapshots:
    """`barhost snapshot` pictures as RGB bytes, kept per settings, size and second."""

    def __init__(self, barhost, plugin, work, env):
        self.barhost, self.plugin = barhost, plugin
        self.folder = os.path.join(work, "faces")
        os.makedirs(self.folder, exist_ok=True)
        self.env = dict(env)
        self.env.pop("DISPLAY", None)
        self.cache = {}
        self.made = 0

    def picture(self, clock, second):
        """(rgb, path) of the face `clock` (a model clock) shows at `second`."""
        w, h = clock["width"], clock["height"]
        key = (tuple(sorted(clock.items())), second)
        if key in self.cache:
            return self.cache[key]
        path = os.path.join(self.folder, "snap-%d-%dx%d-%d.png" % (second, w, h, self.made))
        _run([self.barhost, "snapshot", "--plugin", self.plugin, "--size", "%dx%d" % (w, h),
              "--at", utc_text(second), "--type", str(clock["displayType"]),
              "--back", str(clock["backColor"]), "--fore", str(clock["foreColor"]),
              "--scale", str(clock["scalePercent"]), "--halign", str(clock["hAlign"]),
              "--valign", str(clock["vAlign"]), "--appearance", str(clock["appearance"]),
              "-o", path], self.env, "barhost snapshot")
        self.made += 1
        value = (rgb_of_png(self.env, path, w, h), path)
        if len(self.cache) > 64:
            self.cache.clear()
        self.cache[key] = value
        return value


def candidate_seconds(began, ended):
    """The seconds a capture made from `began` to `ended` may show: the one
    before it began (its tick may not be painted yet) to the one it ended in;
    the likeliest first."""
    first, last = math.floor(began) - 1, math.floor(ended)
    likely = [math.floor(began), first]
    return likely + [s for s in range(first, last + 1) if s not in likely]


def check(env, snapshots, clock, rect):
    """One look at a face: (None, second shown) when it shows one of the
    seconds it may, else (reason, [paths]) with the capture saved beside the
    pictures it was compared with."""
    w, h = rect[2], rect[3]
    began = time.time()
    seen = capture(env, rect)
    ended = time.time()
    tried = []
    for second in candidate_seconds(began, ended):
        want, path = snapshots.picture(clock, second)
        tried.append(path)
        if want == seen:
            return None, second
    saved = os.path.join(snapshots.folder, "screen-%.3f.png" % began)
    save_png(env, seen, w, h, saved)
    if blank(seen) and not blank(want):
        reason = "a blank face"
    else:
        reason = "none of %s" % ", ".join(
            time.strftime("%H:%M:%S", time.localtime(s)) for s in candidate_seconds(began, ended))
    return "%s (captured %s to %s)" % (reason, time.strftime("%H:%M:%S", time.localtime(began)) +
                                       (".%03d" % (began % 1 * 1000)),
                                       ".%03d" % (ended % 1 * 1000)), [saved] + tried
