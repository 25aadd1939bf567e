"""Where openbox lets the bar stand: not always where the bar asked.

The bar keeps only its grip on the screen; openbox, for a normal window that
places itself, keeps at least a tenth of it on the screen, and moves a window
that grows past the right or bottom edge back whole onto the screen. The bar
then keeps the place shown (the file says where the bar is), so the person's
model takes it too.
"""


def tenth_kept(x, y, w, h, sw, sh):
    """Where a move of an undecorated w x h window to x,y (top-left) ends."""
    if x + w // 10 >= sw - 1:
        x = sw - w // 10
    if y + h // 10 >= sh - 1:
        y = sh - h // 10
    if x + w * 9 // 10 - 1 < 0:
        x = -(w * 9 // 10)
    if y + h * 9 // 10 - 1 < 0:
        y = -(h * 9 // 10)
    return x, y


def grip_kept(px, py, w, h, sw, sh, grip):
    """Where the bar asks to stand (top-left) for its saved lower-left corner
    px,py (y up from the screen's bottom): its grip on the screen."""
    gx = min(max(px, 0), max(0, sw - grip))
    gy = min(max(py, 0), max(0, sh - h))
    return gx, sh - gy - h
