"""The X server of a run and what lives on it, each stopped by its pid.

Xvfb picks a free display itself and writes its number to the descriptor it
was given (-displayfd) once it takes clients: nothing is guessed. Every
process started here is recorded; stop_all() ends them in reverse order and
runs on every way out of the program (normal end, exception, SIGINT, SIGTERM,
SIGHUP).
"""
import atexit
import os
import select
import signal
import subprocess
import sys
import time

_started = []  # Popen objects, oldest first


def track(proc):
    _started.append(proc)
    return proc


def untrack(proc):
    if proc in _started:
        _started.remove(proc)


def stop_all():
    while _started:
        proc = _started.pop()
        if proc.poll() is None:
            try:
                proc.terminate()
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
            except ProcessLookupError:
                pass


def _on_signal(signum, _frame):
    # Leaves through the finally blocks and atexit, which stop everything.
    sys.exit(128 + signum)


def install_cleanup():
    atexit.register(stop_all)
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, _on_signal)


class SessionError(Exception):
    """The harness could not set up its own servers: not a fault of barhost."""


def start_xvfb(work, size="1024x768"):
    """Starts Xvfb on a display of its choosing; returns (proc, ':N')."""
    read_end, write_end = os.pipe()
    log = open(os.path.join(work, "xvfb.log"), "wb")
    proc = track(subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp", "-screen", "0", size + "x24"],
        pass_fds=(write_end,), stdout=log, stderr=log, stdin=subprocess.DEVNULL))
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    try:
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or proc.poll() is not None:
                raise SessionError("Xvfb told no display: " + _tail(os.path.join(work, "xvfb.log")))
            ready, _, _ = select.select([read_end], [], [], left)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise SessionError("Xvfb closed its display descriptor")
                number += chunk
    finally:
        os.close(read_end)
    return proc, ":" + number.decode().strip()


def start_openbox(work, env):
    """An EWMH window manager: docking, struts, keep-above and focus as on a desktop."""
    log = open(os.path.join(work, "openbox.log"), "wb")
    proc = track(subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=log, stderr=log,
                                  stdin=subprocess.DEVNULL))
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            raise SessionError("openbox ended: " + _tail(os.path.join(work, "openbox.log")))
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                             capture_output=True, text=True)
        if "window id" in out.stdout:
            return proc
        time.sleep(0.1)
    raise SessionError("openbox did not manage the screen within 20 s")


def _tail(path, lines=5):
    try:
        with open(path, errors="replace") as f:
            return " | ".join(f.read().splitlines()[-lines:])
    except OSError:
        return ""
