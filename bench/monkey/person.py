"""A restless person at the bar: what they do, and what each thing should do.

Every action acts through real input (xdotool) on controls found from the
window it found, and updates the model with what the person chose, by the
rules the dialogs follow. The run then waits for the settings file to hold the
model. Keyboard actions first put the focus where they need it (a click on the
control or its mnemonic), so nothing depends on where an earlier action left it.
"""
import random

import dialogs
import settings_model as sm
import window_manager
from xdo import DriverTimeout, NotShown

CLOCK_TITLE = "^Clock [1-8]( |$)"  # the bar titles it "Clock 2 — Tokyo"
HOST_TITLE = "^BarHost settings$"
GRIP = 8
GAP = 2
MENU_ROW = 22   # a text item of the pop-up menu, 3 pixels of margin above the first
EDGE_KEYS = "ftblr"


def parse_scale(text):
    """The scale field read as the dialog reads it: the first 8 characters,
    spaces, a sign, digits; a 32-bit wrap like the C conversion."""
    text = text[:8]
    i = 0
    while i < len(text) and text[i] in " \t\n\v\f\r":
        i += 1
    negative = False
    if i < len(text) and text[i] in "+-":
        negative = text[i] == "-"
        i += 1
    value = 0
    while i < len(text) and text[i].isdigit():
        value = (value * 10 + int(text[i])) & 0xFFFFFFFF
        i += 1
    if negative:
        value = (-value) & 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def read_side(text):
    """A size field read as the bar's dialog reads it: a number of 1 or more,
    cut to the largest side; 0 otherwise."""
    if not text or not text[0].isdigit() or not text.isdigit():
        return 0
    v = int(text)
    return min(v, sm.MAX_SIDE) if v >= 1 else 0


def shown_sizes(clocks, vertical, screen):
    """Each clock's (width, height) as the bar shows it: clocks that would make
    the bar longer or thicker than the screen are shown smaller, all in one
    proportion, rounded down."""
    sizes = [(c["width"], c["height"]) for c in clocks]
    extents = [(h, w) if vertical else (w, h) for w, h in sizes]
    room_along, room_across = (screen[1], screen[0]) if vertical else screen
    fixed = GRIP + GAP * (len(extents) - 1)
    along = sum(e[0] for e in extents)
    across = max(e[1] for e in extents)
    f = 1.0
    if along > 0 and fixed + along > room_along:
        f = max(room_along - fixed, 1) / along
    if across > room_across > 0:
        f = min(f, room_across / across)
    if f >= 1.0:
        return sizes
    return [(max(1, int(w * f)), max(1, int(h * f))) for w, h in sizes]


class Person:
    def __init__(self, run, rng):
        self.run = run
        self.rng = rng
        self.d = run.display
        self.choice_sent = 0.0
        self.last_menu_click = None

    # ---- the bar on the screen ---------------------------------------------------------
    def clock_rects(self):
        """Each clock's (left, top, width, height) on the root window, from the bar found."""
        geo = self.run.bar_geometry()
        x, y, w, h = geo
        rects = []
        vertical = self.run.model.edge in ("left", "right")
        at = GRIP
        across = w if vertical else h
        for cw, ch in shown_sizes(self.run.model.clocks, vertical, self.run.screen):
            if vertical:
                rects.append((x + (across - cw) // 2, y + at, cw, ch))
                at += ch + GAP
            else:
                # The bar centres a lower clock from its bottom (PM's y runs
                # up): an odd pixel left over lies above it, not below. The
                # row below was a miss for a clock one pixel high.
                rects.append((x + at, y + across - (across - ch) // 2 - ch, cw, ch))
                at += cw + GAP
        return rects

    def visible_point(self, rect, margin=3):
        """A random point of rect that lies on the screen, or None."""
        sw, sh = self.run.screen
        left, top, w, h = rect
        # A clock a pixel or two thin is still there to be clicked on.
        mx, my = min(margin, (w - 1) // 2), min(margin, (h - 1) // 2)
        x0, y0 = max(left + mx, 0), max(top + my, 0)
        x1, y1 = min(left + w - 1 - mx, sw - 1), min(top + h - 1 - my, sh - 1)
        if x1 < x0 or y1 < y0:
            return None
        return self.rng.randint(x0, x1), self.rng.randint(y0, y1)

    # ---- the pop-up menu ---------------------------------------------------------------
    def open_menu(self, again=None):
        """Right-click on a clock (or again where the last one was, at once);
        returns (clock index, menu window, menu geometry). Right-clicks are not
        kept apart: a second one within the double-click time brings the menu
        as the first did."""
        if again:
            i, (x, y) = again
        else:
            rects = self.clock_rects()
            choices = [(i, self.visible_point(r)) for i, r in enumerate(rects)]
            choices = [(i, p) for i, p in choices if p]
            if not choices:
                raise DriverTimeout("no clock of the bar is on the screen")
            i, (x, y) = self.rng.choice(choices)
        self.last_menu_click = (i, (x, y))
        since = self.d.mark()
        self.d.click(x, y, 3, apart=False)
        what = "pop-up menu after a right-click at %d,%d on clock %d" % (x, y, i + 1)
        menu = self.expect(what, lambda: self.run.extra_windows(), since)[0]
        geo = self.expect(what, lambda: self.d.geometry(menu), since)
        self.run.menus_opened += 1
        return i, menu, geo

    def expect(self, what, probe, since, limit=10.0):
        """Waits for a window the input sent since `since` asks for. One that does
        not come is barhost's fault, unless the X server's record shows that
        input did not all reach it."""
        try:
            return self.d.wait(what, probe, limit * self.run.slow)
        except DriverTimeout:
            arrived, text = self.d.input_arrived(since)
            raise NotShown("no %s within %.0f s" % (what, limit * self.run.slow), arrived, text)

    def menu_choice(self, geo, item):
        """item: 0 BarHost settings, 1 Clock settings, 2 Exit; by mouse, letter or arrows."""
        how = self.rng.choice(("mouse", "letter", "arrows"))
        self.choice_sent = self.d.mark()
        x, y, w, h = geo
        if how == "mouse":
            rows = (y + 3 + MENU_ROW // 2, y + 3 + MENU_ROW + MENU_ROW // 2, y + h - 3 - MENU_ROW // 2)
            self.d.click(x + w // 2, rows[item])
        elif how == "letter":
            self.d.key("bce"[item])
        else:
            self.d.key(*(["Down"] * (item + 1) + ["Return"]))
        return how

    def dismiss_menu(self, menu, geo):
        if self.rng.random() < 0.5:
            self.d.key("Escape")
            how = "Escape"
        else:
            x, y = self.empty_spot()
            self.d.click(x, y)
            how = "a click beside it"
        self.d.wait_gone("pop-up menu", lambda: self.d.geometry(menu))
        return how

    def under_bar(self, point):
        """True where the bar covers the point: a docked bar stays above the
        bar's own dialog, which may lie under it once the bar has moved (a
        person there uses the dialog's keys)."""
        x, y = point
        bx, by, bw, bh = self.run.bar_geometry()
        return bx <= x < bx + bw and by <= y < by + bh

    def empty_spot(self):
        """A point of the screen that no window of the bar covers."""
        covered = [self.d.geometry(w) for w in self.d.search(pid=self.run.bar.pid)]
        covered = [g for g in covered if g]
        sw, sh = self.run.screen
        for _ in range(200):
            x, y = self.rng.randrange(sw), self.rng.randrange(sh)
            if not any(gx <= x < gx + gw and gy <= y < gy + gh for gx, gy, gw, gh in covered):
                return x, y
        raise DriverTimeout("no free spot on the screen to click")

    def idle_menu(self):
        clock, menu, geo = self.open_menu()
        r = self.rng.random()
        if r < 0.40:
            how = self.menu_choice(geo, 0)
            self.run.opened_host(self.find_dialog(HOST_TITLE))
            return "menu on clock %d, BarHost settings (%s)" % (clock + 1, how)
        if r < 0.85:
            how = self.menu_choice(geo, 1)
            self.run.opened_clock(self.find_dialog(CLOCK_TITLE), clock)
            return "menu on clock %d, Clock settings (%s)" % (clock + 1, how)
        if r < 0.97:
            how = self.dismiss_menu(menu, geo)
            if self.rng.random() < 0.5:
                # Changed their mind: the menu again at once, at the same spot.
                clock, menu, geo = self.open_menu(again=self.last_menu_click)
                how += ", right-clicked again at once, dismissed with %s" % self.dismiss_menu(menu, geo)
            return "menu on clock %d, dismissed with %s" % (clock + 1, how)
        how = self.menu_choice(geo, 2)
        self.run.exit_from_menu()
        return "menu on clock %d, Exit BarHost (%s)" % (clock + 1, how)

    def find_dialog(self, title, since=None):
        """The dialog a menu choice (sent after `since`, by default the last
        menu_choice) asked for."""
        since = self.choice_sent if since is None else since
        what = "dialog %s" % title.strip("^$")
        wid = self.expect(what, lambda: self.d.search(pid=self.run.bar.pid, name=title), since)[0]
        geo = self.expect(what, lambda: self.d.geometry(wid), since)
        self.run.dialogs_opened += 1
        return wid, geo

    # ---- the grip ----------------------------------------------------------------------
    def drag_grip(self):
        x, y, w, h = self.run.bar_geometry()
        sw, sh = self.run.screen
        vertical = self.run.model.edge in ("left", "right")
        gx, gy = (x + w // 2, y + GRIP // 2) if vertical else (x + GRIP // 2, y + h // 2)
        gx, gy = min(max(gx, 0), sw - 1), min(max(gy, 0), sh - 1)
        tx, ty = self.rng.randrange(sw), self.rng.randrange(sh)
        self.d.drag(gx, gy, tx, ty, steps=self.rng.randint(1, 6))
        if self.run.model.edge != "floating":
            return "drag of a docked bar's grip to %d,%d (stays)" % (tx, ty)
        # Where the bar goes: moved with the pointer, its grip (the bar's first
        # 8 pixels, all its height) kept on the screen, and as much as the
        # window manager wants.
        nx = min(max(x + tx - gx, 0), max(0, sw - GRIP))
        ny = min(max(y + ty - gy, 0), max(0, sh - h))
        # The window manager may keep a tenth of the bar on the screen (openbox
        # does, but not for a move that comes just as a dialog goes away): the
        # bar stands at one of the two, and the file says which.
        kept = window_manager.tenth_kept(nx, ny, w, h, sw, sh)
        self.run.expect_bar_at = [(nx, ny)] + ([kept] if kept != (nx, ny) else [])
        # The file keeps the lower-left corner, y up from the screen's bottom.
        self.run.model.position = (nx, sh - ny - h)
        return "drag of the grip to %d,%d" % (tx, ty)

    # ---- dialogs: common ----------------------------------------------------------------
    def focus_dialog(self):
        """The dialog must have the keyboard: a click on its title bar when it has not."""
        wid, geo = self.run.dialog
        if self.d.focus() == wid:
            return
        x, y, w, h = geo
        self.d.click(x + w // 2, y + dialogs.TITLE_BAR // 2)
        self.d.wait("keyboard focus on the dialog", lambda: self.d.focus() == wid, 5)

    def placed(self):
        t = dialogs.CLOCK_DIALOG if self.run.open == "clock" else dialogs.HOST_DIALOG
        return dialogs.Placed(t, self.run.dialog[1])

    def pick_from_list(self, field_point, count, index, how):
        """Opens a drop-down list and chooses row `index`, by mouse or by keys."""
        before = set(self.run.extra_windows())
        if how == "keys" and self.run.focus == self.run.list_focus:
            self.d.key("alt+Down")
        else:
            self.d.click(*field_point)
        popup = self.d.wait("open list", lambda: [w for w in self.run.extra_windows() if w not in before])[0]
        geo = self.d.wait("list geometry", lambda: self.d.geometry(popup))
        if how == "mouse":
            x, y, w, h = geo
            row = (h - 2) / count
            self.d.click(x + w // 2, y + 1 + row * index + row / 2)
        else:
            self.d.key("Home", *(["Down"] * index), "Return")
        self.d.wait_gone("open list", lambda: self.d.geometry(popup))

    # ---- the clock's dialog ------------------------------------------------------------
    def clock_action(self):
        p = self.placed()
        c = self.run.model.clocks[self.run.clock]
        table = [
            (14, self.colour), (5, self.slider_buttons), (3, self.slider_drag),
            (4, self.slider_keys), (8, self.scale_entry), (12, self.radio_click),
            (5, self.radio_keys), (12, self.check_click), (5, self.check_space),
            (3, self.restore), (1, self.help), (2, self.escape_clock), (1, self.click_bar),
            (7, self.close_clock),
        ]
        return self.weighted(table)(p, c)

    def weighted(self, table):
        total = sum(w for w, _ in table)
        r = self.rng.uniform(0, total)
        for w, f in table:
            r -= w
            if r <= 0:
                return f
        return table[-1][1]

    def colour(self, p, c):
        which = self.rng.choice(("back", "fore"))
        key = "backColor" if which == "back" else "foreColor"
        index = self.rng.randrange(len(sm.COLOURS))
        how = self.rng.choice(("mouse", "keys"))
        self.focus_dialog()
        line = 10 * p.uy
        self.run.list_focus = which
        self.pick_from_list(p.field(dialogs.CLOCK_DIALOG[which], line), len(sm.COLOURS), index, how)
        c[key] = sm.COLOURS[index]
        self.run.focus = which
        return "%s colour %d by %s" % (which, sm.COLOURS[index], how)

    def set_scale(self, c, v):
        c["scalePercent"] = v
        if parse_scale(self.run.scale_text) != v:
            self.run.scale_text = str(v)

    def slider_rects(self, p):
        left, top, w, h = p.rect(dialogs.CLOCK_DIALOG["slider"])
        button = min(h, w / 3)
        return left, top, w, h, button

    def slider_buttons(self, p, c):
        left, top, w, h, button = self.slider_rects(p)
        forward = self.rng.random() < 0.5
        n = self.rng.randint(1, 5)
        x = left + (button * 1.5 if forward else button * 0.5)
        self.focus_dialog()
        for _ in range(n):
            self.d.click(x, top + h / 2)
        v = c["scalePercent"]
        v = min(100, v + n) if forward else max(1, v - n)
        self.set_scale(c, v)
        self.run.focus = None  # a button beside the slider may or may not take the focus
        return "slider arrow %s x%d" % ("forward" if forward else "back", n)

    def slider_drag(self, p, c):
        """The arm dragged past an end; it is found only where it surely is (at an end)."""
        v = c["scalePercent"]
        if v not in (1, 100):
            return self.slider_buttons(p, c)
        left, top, w, h, button = self.slider_rects(p)
        groove0, groove1 = left + 2 * button, left + w
        arm = groove0 + 5 if v == 1 else groove1 - 5
        to = groove1 + 40 if v == 1 else groove0 - 40
        self.focus_dialog()
        self.d.drag(arm, top + h / 2, to, top + h / 2 + self.rng.randint(-4, 4), steps=5)
        self.set_scale(c, 100 if v == 1 else 1)
        self.run.focus = "slider"
        return "slider arm dragged from %d to the other end" % v

    def slider_keys(self, p, c):
        if self.run.focus != "slider":
            return self.slider_drag(p, c)
        n = self.rng.randint(1, 6)
        right = self.rng.random() < 0.5
        self.focus_dialog()
        self.d.key(*(["Right" if right else "Left"] * n))
        v = c["scalePercent"]
        self.set_scale(c, min(100, v + n) if right else max(1, v - n))
        return "slider %s x%d" % ("Right" if right else "Left", n)

    SCALE_TEXTS = ("0", "100", "101", "250", "-5", "50%", "abc", "007", " 42", "1", "9999")

    def scale_entry(self, p, c):
        if self.rng.random() < 0.6:
            text = str(self.rng.randint(1, 100))
        else:
            text = self.rng.choice(self.SCALE_TEXTS)
        left, top, w, h = p.rect(dialogs.CLOCK_DIALOG["scale"])
        self.focus_dialog()
        self.d.click(left + w - 3, top + h / 2)
        self.run.focus = "scale"
        # Emptied one key at a time, then typed: every key changes the text and
        # each text that reads as 1..100 becomes the scale.
        keys = ["BackSpace"] * (len(self.run.scale_text) + 1)
        self.d.key(*keys)
        shown = self.run.scale_text
        for _ in keys:
            shown = shown[:-1]
            self.scale_typed(c, shown)
        self.d.type(text)
        for i in range(1, len(text) + 1):
            self.scale_typed(c, text[:i])
        return "scale field typed %r" % text

    def scale_typed(self, c, text):
        self.run.scale_text = text
        t = parse_scale(text)
        if 1 <= t <= 100:
            c["scalePercent"] = t

    GROUPS = {"halign": "hAlign", "valign": "vAlign", "type": "displayType"}

    def radio_click(self, p, c):
        group = self.rng.choice(tuple(self.GROUPS))
        k = self.rng.randint(1, 3)
        self.focus_dialog()
        self.d.click(*p.box(dialogs.CLOCK_DIALOG[group][k - 1]))
        if group == "type" and k == 3:
            return "click on the disabled Timer (nothing)"
        c[self.GROUPS[group]] = k
        self.run.focus = (group, k)
        return "radio %s %d by mouse" % (group, k)

    def radio_keys(self, p, c):
        """An arrow within a group from a button that has the focus; only the moves
        that go to an enabled neighbour in the row, with or without wrapping."""
        f = self.run.focus
        if not (isinstance(f, tuple) and f[0] in self.GROUPS):
            return self.radio_click(p, c)
        group, k = f
        last = 2 if group == "type" else 3
        moves = [m for m in (("Right", k + 1), ("Left", k - 1)) if 1 <= m[1] <= last]
        key, to = self.rng.choice(moves)
        self.focus_dialog()
        self.d.key(key)
        c[self.GROUPS[group]] = to
        self.run.focus = (group, to)
        return "radio %s %s to %d" % (group, key, to)

    def check_click(self, p, c):
        n = self.rng.randrange(6)
        self.focus_dialog()
        self.d.click(*p.box(dialogs.CLOCK_DIALOG["show"][n]))
        c["appearance"] ^= 1 << n
        self.run.focus = ("show", n)
        return "check box %d by mouse" % n

    def check_space(self, p, c):
        f = self.run.focus
        if not (isinstance(f, tuple) and f[0] == "show"):
            return self.check_click(p, c)
        self.focus_dialog()
        self.d.key("space")
        c["appearance"] ^= 1 << f[1]
        return "check box %d by Space" % f[1]

    def restore(self, p, c):
        self.focus_dialog()
        if self.rng.random() < 0.5:
            self.d.click(*p.centre(dialogs.CLOCK_DIALOG["restore"]))
            how = "mouse"
        else:
            self.d.key("alt+r")
            how = "alt+r"
        c.clear()
        c.update(self.run.snapshot)
        self.run.scale_text = str(c["scalePercent"])
        self.run.focus = None
        return "Restore (%s)" % how

    def help(self, p, c):
        self.d.click(*p.centre(dialogs.CLOCK_DIALOG["help"]))
        return "click on the disabled Help (nothing)"

    def escape_clock(self, p, c):
        self.focus_dialog()
        self.d.key("Escape")
        return "Escape (the clock's dialog stays)"

    def click_bar(self, p, c):
        """A click on the bar while the dialog is modal: nothing but the focus moves."""
        rects = self.clock_rects()
        points = [self.visible_point(r) for r in rects]
        points = [pt for pt in points if pt and not self.run.in_dialog(pt)]
        if not points and self.run.open == "clock":
            return self.escape_clock(p, c)
        if not points:
            # Escape would close the bar's own dialog, which the model keeps open.
            return "no clock outside the bar's dialog to click (nothing)"
        self.d.click(*self.rng.choice(points), self.rng.choice((1, 3)))
        self.run.no_new_window_for(0.3)
        return "click on the bar while the dialog is open (nothing)"

    def close_clock(self, p, c):
        self.focus_dialog()
        if self.rng.random() < 0.5:
            self.d.click(*p.centre(dialogs.CLOCK_DIALOG["close"]))
            how = "mouse"
        else:
            self.d.key("alt+c")
            how = "alt+c"
        self.run.closed_dialog()
        return "Close (%s)" % how

    # ---- the bar's own dialog ----------------------------------------------------------
    def host_action(self):
        p = self.placed()
        table = [(12, self.clock_count), (5, self.which_clock), (14, self.size_field),
                 (9, self.edge), (5, self.on_top), (1, self.click_bar_host), (7, self.close_host)]
        return self.weighted(table)(p)

    def clock_count(self, p):
        m = self.run.model
        # Mostly a few clocks, now and then all eight.
        n = self.rng.choice((1, 1, 2, 2, 3, 3, 4, 5, 6, 8))
        how = self.rng.choice(("mouse", "keys"))
        if self.under_bar(p.field(dialogs.HOST_DIALOG["count"], 10 * p.uy)):
            how = "keys"
        self.focus_dialog()
        if how == "keys":
            self.d.key("alt+n")
            self.run.focus = self.run.list_focus = "count"
        else:
            self.run.list_focus = "count"
        self.pick_from_list(p.field(dialogs.HOST_DIALOG["count"], 10 * p.uy), 8, n - 1, how)
        m.set_count(n)
        self.run.which = min(self.run.which, n - 1)
        self.run.fields_show_sizes()
        self.run.focus = "count"
        self.run.shape_changed()
        return "number of clocks %d by %s" % (n, how)

    def which_clock(self, p):
        n = len(self.run.model.clocks)
        k = self.rng.randrange(n)
        how = self.rng.choice(("mouse", "keys"))
        if self.under_bar(p.field(dialogs.HOST_DIALOG["which"], 10 * p.uy)):
            how = "keys"
        self.focus_dialog()
        if how == "keys":
            self.d.key("alt+s")
            self.run.focus = self.run.list_focus = "which"
        else:
            self.run.list_focus = "which"
        self.pick_from_list(p.field(dialogs.HOST_DIALOG["which"], 10 * p.uy), n, k, how)
        self.run.which = k
        self.run.fields_show_sizes()
        self.run.focus = "which"
        return "clock to resize %d by %s" % (k + 1, how)

    WIDTHS = ("400", "300", "200", "120", "80", "40", "1", "600")
    HEIGHTS = ("60", "40", "30", "90", "24", "120", "1")

    def size_field(self, p):
        field = self.rng.choice(("width", "height"))
        pool = self.WIDTHS if field == "width" else self.HEIGHTS
        text = self.rng.choice(pool) if self.rng.random() < 0.95 else self.rng.choice(
            ("0", "99999", "16384", "007"))
        if field == "height" and text in ("99999", "16384"):
            text = "240"
        self.focus_dialog()
        left, top, w, h = p.rect(dialogs.HOST_DIALOG[field])
        if self.rng.random() < 0.5 or self.under_bar((left + w - 3, top + h / 2)):
            self.d.key("alt+w" if field == "width" else "alt+h")
            how = "mnemonic"
        else:
            self.d.click(left + w - 3, top + h / 2)
            how = "click"
        self.leave_size_field(field)
        self.run.focus = field
        keys = ["BackSpace"] * (len(self.run.fields[field]) + 1)
        self.d.key(*keys)
        for _ in keys:
            self.size_typed(field, self.run.fields[field][:-1])
        self.d.type(text)
        for i in range(1, len(text) + 1):
            self.size_typed(field, text[:i][:5])
        self.run.shape_changed()
        return "%s field (%s) typed %r" % (field, how, text)

    def leave_size_field(self, to):
        """Leaving a size field shows the size in force in it."""
        if self.run.focus in ("width", "height") and self.run.focus != to:
            self.run.fields_show_sizes()

    def size_typed(self, field, text):
        run = self.run
        run.fields[field] = text
        w, h = read_side(run.fields["width"]), read_side(run.fields["height"])
        if not w or not h:
            return
        clock = run.model.clocks[run.which]
        clock["width"], clock["height"] = w, h
        if read_side(text) == sm.MAX_SIDE:
            run.fields[field] = str(sm.MAX_SIDE)

    def edge(self, p):
        k = self.rng.randrange(5)
        self.focus_dialog()
        if self.rng.random() < 0.5 and not self.under_bar(p.box(dialogs.HOST_DIALOG["edge"][k])):
            self.d.click(*p.box(dialogs.HOST_DIALOG["edge"][k]))
            how = "mouse"
        else:
            self.d.key("alt+" + EDGE_KEYS[k])
            how = "alt+" + EDGE_KEYS[k]
        self.leave_size_field(None)
        self.run.model.edge = sm.EDGES[k]
        self.run.focus = ("edge", k)
        self.run.shape_changed()
        return "edge %s (%s)" % (sm.EDGES[k], how)

    def on_top(self, p):
        self.focus_dialog()
        r = self.rng.random()
        if r < 0.4 and not self.under_bar(p.box(dialogs.HOST_DIALOG["on_top"])):
            self.d.click(*p.box(dialogs.HOST_DIALOG["on_top"]))
            how = "mouse"
        elif r < 0.8 or self.run.focus != "on_top":
            self.d.key("alt+a")
            how = "alt+a"
        else:
            self.d.key("space")
            how = "Space"
        self.leave_size_field(None)
        self.run.model.on_top = not self.run.model.on_top
        self.run.focus = "on_top"
        self.run.shape_changed()  # a new native window, placed again
        return "always on top %s (%s)" % (self.run.model.on_top, how)

    def click_bar_host(self, p):
        return self.click_bar(p, None)

    def close_host(self, p):
        self.focus_dialog()
        r = self.rng.random()
        if r < 0.35 and not self.under_bar(p.centre(dialogs.HOST_DIALOG["close"])):
            self.d.click(*p.centre(dialogs.HOST_DIALOG["close"]))
            how = "mouse"
        elif r < 0.65:
            self.d.key("alt+c")
            how = "alt+c"
        elif r < 0.85:
            self.d.key("Escape")
            how = "Escape"
        else:
            # Enter in a size field: Close is the dialog's default button.
            self.d.key("alt+w", "Return")
            how = "Enter in the width field"
        self.run.closed_dialog()
        return "Close the bar's dialog (%s)" % how
