"""Where the controls of the two dialogs are, found from the dialog's window.

The rectangles are the dialog templates' own, in dialog units from the
frame's lower-left corner (y up). A frame with a title bar is made taller by
the title bar than its template says; the rest scales with the window found
on the screen, so a click lands where the control is whatever the font or the
window manager did to the dialog's place.
"""

TITLE_BAR = 22  # pixels the frame adds above its template for the title bar

# (x, y, cx, cy) in dialog units.
CLOCK_DIALOG = {
    "size": (160, 210),
    "restore": (10, 4, 40, 14),
    "help": (60, 4, 40, 14),
    "close": (110, 4, 40, 14),
    "back": (80, 55, 70, 140),     # the whole drop-down; its field is at the top
    "fore": (80, 45, 70, 140),
    "slider": (10, 152, 80, 10),
    "scale": (102, 153, 20, 8),
    "halign": [(10, 128, 40, 10), (60, 128, 40, 10), (110, 128, 40, 10)],
    "valign": [(10, 104, 40, 10), (60, 104, 40, 10), (110, 104, 41, 10)],
    "type": [(10, 80, 40, 10), (60, 80, 40, 10), (110, 80, 40, 10)],
    # appearance bit n: day, month, year, hour, minute, second
    "show": [(10, 56, 40, 10), (10, 46, 40, 10), (10, 36, 50, 10),
             (80, 56, 40, 10), (80, 46, 40, 10), (80, 36, 40, 10)],
}

HOST_DIALOG = {
    "size": (335, 242),
    "count": (90, 134, 50, 80),
    "which": (90, 118, 50, 80),
    "width": (92, 173, 36, 8),
    "height": (92, 157, 36, 8),
    # floating, top, bottom, left, right
    "edge": [(10, 66, 50, 10), (62, 66, 45, 10), (110, 66, 50, 10),
             (10, 52, 50, 10), (62, 52, 45, 10)],
    "on_top": (10, 32, 150, 10),
    "close": (147, 4, 40, 14),
}


class Placed:
    """A template's rectangles on the screen, for one dialog window's geometry."""

    def __init__(self, template, geometry):
        self.t = template
        x, y, w, h = geometry
        cx, cy = template["size"]
        self.left, self.bottom = x, y + h
        self.ux = w / cx
        self.uy = (h - TITLE_BAR) / cy

    def rect(self, r):
        """(left, top, width, height) in root pixels of a template rectangle."""
        x, y, cx, cy = r
        return (self.left + x * self.ux, self.bottom - (y + cy) * self.uy, cx * self.ux,
                cy * self.uy)

    def centre(self, r):
        left, top, w, h = self.rect(r)
        return left + w / 2, top + h / 2

    def box(self, r):
        """The check mark of a radio button or check box: at its left end."""
        left, top, _, h = self.rect(r)
        return left + 6, top + h / 2

    def field(self, r, line=20):
        """The closed field of a drop-down list, one line high at the top of its rectangle."""
        left, top, w, _ = self.rect(r)
        return left + w / 2 - 8, top + line / 2
