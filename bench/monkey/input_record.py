"""The X server's own record of the input it took: XI2 raw events on the root.

A pop-up menu or dialog that does not come after the person's click or key is
barhost's fault unless the input never reached the X server. Raw events are
what the server makes of every press from any device (xdotool's XTEST one
too), sent to the root window whatever grab a menu holds; a listener on its
own connection counts them, so a missing window can be judged on what the
server saw rather than on what the driver believes it sent.
"""
import ctypes
import ctypes.util
import select
import threading
import time

GENERIC_EVENT = 35
XI_RAW_KEY_PRESS, XI_RAW_BUTTON_PRESS, XI_RAW_BUTTON_RELEASE = 13, 15, 16
XI_ALL_MASTER_DEVICES = 1


class _Cookie(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("extension", ctypes.c_int),
                ("evtype", ctypes.c_int), ("cookie", ctypes.c_uint), ("data", ctypes.c_void_p)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("cookie", _Cookie), ("pad", ctypes.c_long * 24)]


class _RawEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("extension", ctypes.c_int),
                ("evtype", ctypes.c_int), ("time", ctypes.c_ulong), ("deviceid", ctypes.c_int),
                ("sourceid", ctypes.c_int), ("detail", ctypes.c_int), ("flags", ctypes.c_int)]


class _Mask(ctypes.Structure):
    _fields_ = [("deviceid", ctypes.c_int), ("mask_len", ctypes.c_int),
                ("mask", ctypes.POINTER(ctypes.c_ubyte))]


def _libraries():
    x11 = ctypes.util.find_library("X11")
    xi = ctypes.util.find_library("Xi")
    if not x11 or not xi:
        return None, None
    return ctypes.CDLL(x11), ctypes.CDLL(xi)


class InputRecord:
    """Raw presses the server took, each as (monotonic time seen, kind, detail):
    kind "button" (detail: the button, "up" for its release) or "key"."""

    def __init__(self, display_name):
        self.events = []
        self.error = None
        self._lock = threading.Lock()
        self._stop = threading.Event()
        self._thread = None
        self._dpy = None
        self.x11, self.xi = _libraries()
        if not self.x11:
            self.error = "libX11 or libXi not found"
            return
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XPending", "XConnectionNumber", "XCloseDisplay", "XFlush"):
            getattr(self.x11, name).argtypes = [ctypes.c_void_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
        self.x11.XGetEventData.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Cookie)]
        self.x11.XFreeEventData.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Cookie)]
        self.x11.XQueryExtension.argtypes = [ctypes.c_void_p, ctypes.c_char_p] + \
            [ctypes.POINTER(ctypes.c_int)] * 3
        self.xi.XIQueryVersion.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 2
        self.xi.XISelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(_Mask), ctypes.c_int]
        self._open(display_name)

    def _open(self, name):
        dpy = self.x11.XOpenDisplay(name.encode())
        if not dpy:
            self.error = "cannot open %s" % name
            return
        opcode, event, err = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(2), ctypes.c_int(2)
        if not self.x11.XQueryExtension(dpy, b"XInputExtension", ctypes.byref(opcode),
                                        ctypes.byref(event), ctypes.byref(err)) or \
                self.xi.XIQueryVersion(dpy, ctypes.byref(major), ctypes.byref(minor)) != 0:
            self.error = "the X server has no XInput 2"
            self.x11.XCloseDisplay(dpy)
            return
        bits = (ctypes.c_ubyte * 4)()
        for e in (XI_RAW_KEY_PRESS, XI_RAW_BUTTON_PRESS, XI_RAW_BUTTON_RELEASE):
            bits[e >> 3] |= 1 << (e & 7)
        mask = _Mask(XI_ALL_MASTER_DEVICES, 4, bits)
        self.xi.XISelectEvents(dpy, self.x11.XDefaultRootWindow(dpy), ctypes.byref(mask), 1)
        self.x11.XFlush(dpy)
        self._dpy, self.opcode = dpy, opcode.value
        self._thread = threading.Thread(target=self._listen, name="input record", daemon=True)
        self._thread.start()

    @property
    def working(self):
        return self._thread is not None

    def _listen(self):
        fd = self.x11.XConnectionNumber(self._dpy)
        event = _Event()
        while not self._stop.is_set():
            if not self.x11.XPending(self._dpy):
                select.select([fd], [], [], 0.1)
                continue
            self.x11.XNextEvent(self._dpy, ctypes.byref(event))
            cookie = event.cookie
            if event.type != GENERIC_EVENT or cookie.extension != self.opcode:
                continue
            if not self.x11.XGetEventData(self._dpy, ctypes.byref(cookie)):
                continue
            raw = ctypes.cast(cookie.data, ctypes.POINTER(_RawEvent)).contents
            kind = {XI_RAW_KEY_PRESS: ("key", raw.detail),
                    XI_RAW_BUTTON_PRESS: ("button", raw.detail),
                    XI_RAW_BUTTON_RELEASE: ("button", "up")}.get(cookie.evtype)
            self.x11.XFreeEventData(self._dpy, ctypes.byref(cookie))
            if kind:
                with self._lock:
                    self.events.append((time.monotonic(),) + kind)
                    del self.events[:-4000]

    def since(self, t):
        with self._lock:
            return [e for e in self.events if e[0] >= t]

    def stop(self):
        """Before the server goes: Xlib ends the process on a lost connection."""
        if not self._thread:
            return
        self._stop.set()
        self._thread.join(2)
        self.x11.XCloseDisplay(self._dpy)
        self._thread = None
