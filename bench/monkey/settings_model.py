"""What the person chose, and the settings file read strictly.

The model holds what the run itself chose through the dialogs; after every
action the file must come to hold it. A file is "parseable" when every line
is a section, a key=value or blank, every key the bar writes is there with a
value of its kind, and there is one [clockN] section per clock.
"""
import copy

WORDS = ("displayType", "backColor", "foreColor", "scalePercent", "hAlign", "vAlign", "appearance")
EDGES = ("floating", "top", "bottom", "left", "right")
MAX_SIDE = 16384

# A new clock: the bar's size and the plug-in's own defaults.
NEW_CLOCK = {"width": 400, "height": 60, "displayType": 1, "backColor": 15, "foreColor": -1,
             "scalePercent": 100, "hAlign": 1, "vAlign": 1, "appearance": 63}

# The colour lists of the clock dialog, in their order: the values stored.
COLOURS = (-2, -1, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15)

SHOW_SECOND, SHOW_MINUTE, SHOW_HOUR = 32, 16, 8


class Unparseable(Exception):
    pass


def _integer(section, key, text, lo, hi):
    try:
        value = int(text, 10)
    except ValueError:
        raise Unparseable("[%s] %s=%r is not a number" % (section, key, text))
    if not lo <= value <= hi:
        raise Unparseable("[%s] %s=%d is outside %d..%d" % (section, key, value, lo, hi))
    return value


def _kept_clocks(sections, count):
    """The sections after the shown clocks: clocks a lower number took away,
    kept as the file holds them (a section missing between two is a new clock)."""
    last = max([i for i in range(count + 1, 9) if "clock%d" % i in sections], default=count)
    kept = []
    for i in range(count + 1, last + 1):
        s = sections.get("clock%d" % i)
        if s is None or int(s.get("displayType", "0")) == 0:
            kept.append(dict(NEW_CLOCK))
            continue
        clock = {}
        for key, value in s.items():
            try:
                clock[key] = int(value)
            except ValueError:
                clock[key] = value
        kept.append(clock)
    return kept


def parse(text):
    """The file's settings as a dict like Model.expected(); raises Unparseable."""
    if text and not text.endswith("\n"):
        raise Unparseable("the last line is cut short")
    sections = {}
    current = None
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip():
            continue
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
            continue
        if current is None or "=" not in line:
            raise Unparseable("line %d %r is no setting" % (number, line))
        key, value = line.split("=", 1)
        current[key] = value
    bar = sections.get("bar")
    if bar is None:
        raise Unparseable("no [bar] section")
    for key in ("clocks", "edge", "alwaysOnTop"):
        if key not in bar:
            raise Unparseable("[bar] has no %s" % key)
    out = {"clocks": [], "edge": bar["edge"], "alwaysOnTop": bar["alwaysOnTop"]}
    if out["edge"] not in EDGES:
        raise Unparseable("[bar] edge=%r" % out["edge"])
    if out["alwaysOnTop"] not in ("true", "false"):
        raise Unparseable("[bar] alwaysOnTop=%r" % out["alwaysOnTop"])
    out["alwaysOnTop"] = out["alwaysOnTop"] == "true"
    count = _integer("bar", "clocks", bar["clocks"], 1, 8)
    if ("x" in bar) != ("y" in bar):
        raise Unparseable("[bar] has only one of x and y")
    out["position"] = None
    if "x" in bar:
        out["position"] = (_integer("bar", "x", bar["x"], -2**31, 2**31 - 1),
                           _integer("bar", "y", bar["y"], -2**31, 2**31 - 1))
    out["kept"] = _kept_clocks(sections, count)
    for i in range(1, count + 1):
        name = "clock%d" % i
        s = sections.get(name)
        if s is None:
            raise Unparseable("no [%s] section" % name)
        clock = {}
        for key in ("width", "height"):
            if key not in s:
                raise Unparseable("[%s] has no %s" % (name, key))
            clock[key] = _integer(name, key, s[key], 1, MAX_SIDE)
        for key in WORDS:
            if key not in s:
                raise Unparseable("[%s] has no %s" % (name, key))
            lo = 0 if key == "appearance" else -2**31
            hi = 2**32 - 1 if key == "appearance" else 2**31 - 1
            clock[key] = _integer(name, key, s[key], lo, hi)
        # Keys the bar learns later are carried as text and compared as text.
        for key, value in s.items():
            if key not in clock:
                clock[key] = value
        out["clocks"].append(clock)
    return out


class Model:
    """The settings as the person set them."""

    def __init__(self, parsed=None):
        if parsed is None:
            self.clocks = [dict(NEW_CLOCK)]
            self.edge = "floating"
            self.on_top = False
            self.position = None
            self.kept = []
        else:
            self.adopt(parsed)

    def adopt(self, parsed):
        self.clocks = copy.deepcopy(parsed["clocks"])
        self.kept = copy.deepcopy(parsed.get("kept", []))
        self.edge = parsed["edge"]
        self.on_top = parsed["alwaysOnTop"]
        self.position = parsed["position"]

    def copy(self):
        return copy.deepcopy(self)

    def set_count(self, n):
        """As the bar does: the clocks taken away are kept, and come back first."""
        while len(self.clocks) > n:
            self.kept.insert(0, self.clocks.pop())
        while len(self.clocks) < n:
            self.clocks.append(self.kept.pop(0) if self.kept else dict(NEW_CLOCK))

    def expected(self):
        return {"clocks": self.clocks, "edge": self.edge, "alwaysOnTop": self.on_top,
                "position": self.position}

    def differences(self, parsed):
        """What the file holds otherwise than the model, as short texts."""
        out = []
        if parsed["edge"] != self.edge:
            out.append("edge %s, chose %s" % (parsed["edge"], self.edge))
        if parsed["alwaysOnTop"] != self.on_top:
            out.append("alwaysOnTop %s, chose %s" % (parsed["alwaysOnTop"], self.on_top))
        if self.position is not None and parsed["position"] != self.position:
            out.append("position %s, chose %s" % (parsed["position"], self.position))
        if len(parsed["clocks"]) != len(self.clocks):
            out.append("%d clocks, chose %d" % (len(parsed["clocks"]), len(self.clocks)))
        for i, (got, want) in enumerate(zip(parsed["clocks"], self.clocks), 1):
            for key, value in want.items():
                if got.get(key) != value:
                    out.append("clock%d %s=%s, chose %s" % (i, key, got.get(key), value))
        return out

    def seconds_kinds(self):
        """The display types among the clocks that change every second: a clock
        ticks on the wall clock's seconds, an uptime on the seconds since the
        system started, so a change between them moves the tick's phase."""
        return frozenset(c["displayType"] for c in self.clocks
                         if c["displayType"] in (1, 2) and self._each_second(c))

    @staticmethod
    def _each_second(c):
        a = c["appearance"]
        return bool(a & SHOW_SECOND or (a & SHOW_HOUR and a & SHOW_MINUTE))

    def shows_seconds(self):
        """True when some clock changes every second (the bar must tick each one)."""
        for c in self.clocks:
            if c["displayType"] not in (1, 2):
                continue
            a = c["appearance"]
            if a & SHOW_SECOND or (a & SHOW_HOUR and a & SHOW_MINUTE):
                return True
        return False

    def state_key(self):
        """What decides the counts of windows and handles once no dialog is open."""
        return (len(self.clocks), self.edge)
