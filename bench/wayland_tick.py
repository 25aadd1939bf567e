#!/usr/bin/env python3
"""The idle tick on Wayland: barhost natively and on Xwayland, on one sway.

Starts headless sway (with Xwayland) in a user namespace of its own, as the
end-to-end tests do (sway refuses to run as root), then two barhost
processes, each with one 400x60 clock showing seconds and a settings file of
its own: one natively (--platform wayland: a layer surface docked at the
top) and one through Xwayland (--platform x11, DISPLAY of sway's Xwayland,
floating). After a warm-up it measures, over the same interval, each bar's
CPU time (all threads, /proc/PID/task/*/schedstat) and its main thread's
voluntary context switches (the wake-ups), and the CPU of sway and of
Xwayland. Figures are per minute.

    bench/wayland_tick.py [--seconds 60] [--warmup 5] [--build build]

Not part of the test suite: it takes a minute and its figures depend on the
machine's load, which it prints.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_peers import cpu_ns, voluntary_switches  # noqa: E402

ONE_CLOCK = """[bar]
clocks=1
edge={edge}
alwaysOnTop=false
{place}
[clock1]
width=400
height=60
displayType=1
backColor=15
foreColor=-1
scalePercent=100
hAlign=1
vAlign=1
appearance=63
"""


def wait_for(what, check, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if check():
            return
        time.sleep(0.1)
    raise RuntimeError(f"no {what} within {seconds}s")


def start_sway(work):
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    config = os.path.join(work, "sway.conf")
    with open(config, "w") as f:
        f.write("output HEADLESS-1 resolution 1280x800\nxwayland enable\ndefault_border none\n"
                'for_window [title="^BarHost$"] floating enable\n')
    env = {"PATH": os.environ["PATH"], "HOME": work, "XDG_RUNTIME_DIR": runtime,
           "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
    log = open(os.path.join(work, "sway.log"), "w")
    # unshare runs sway in its own process: this pid is sway's.
    sway = subprocess.Popen(["unshare", "-U", "--map-user=1000", "--map-group=1000", "sway",
                             "-c", config], env=env, stdout=log, stderr=log)
    found = {}

    def sockets():
        for name in os.listdir(runtime):
            if name.startswith("wayland-") and not name.endswith(".lock"):
                found["wayland"] = name
            elif name.startswith("sway-ipc."):
                found["ipc"] = os.path.join(runtime, name)
        return "wayland" in found and "ipc" in found

    wait_for("sway sockets", sockets)
    return sway, runtime, found["wayland"], found["ipc"]


def swaymsg(ipc, *args):
    out = subprocess.run(["swaymsg", "-s", ipc, *args], check=True, capture_output=True,
                         text=True).stdout
    return json.loads(out) if "-t" in args else out


def xwayland_display(ipc, work):
    told = os.path.join(work, "display")
    swaymsg(ipc, f"exec echo $DISPLAY >{told}")
    wait_for("Xwayland's display", lambda: os.path.exists(told) and
             open(told).read().startswith(":"))
    return open(told).read().strip()


def xwayland_pid(display):
    """The Xwayland serving `display` (wlroots starts it detached from sway)."""
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/comm") as f:
                comm = f.read().strip()
            with open(f"/proc/{pid}/cmdline") as f:
                argv = f.read().split("\0")
        except (FileNotFoundError, ProcessLookupError):
            continue
        if comm == "Xwayland" and display in argv:
            return int(pid)
    return None


def start_bar(args, work, name, platform, env_extra, edge, place):
    config = os.path.join(work, f"{name}.conf")
    with open(config, "w") as f:
        f.write(ONE_CLOCK.format(edge=edge, place=place))
    env = {"PATH": os.environ["PATH"], "HOME": work, "XDG_RUNTIME_DIR": env_extra.pop("runtime"),
           **env_extra}
    barhost = os.path.join(args.build, "bin", "barhost")
    err = open(os.path.join(work, f"{name}.err"), "w")
    return subprocess.Popen([barhost, "--platform", platform, "--config", config], env=env,
                            stdout=subprocess.DEVNULL, stderr=err)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--warmup", type=float, default=5)
    parser.add_argument("--build", default="build")
    args = parser.parse_args()
    for tool in ("sway", "swaymsg", "unshare"):
        if not shutil.which(tool):
            sys.exit(f"wayland_tick: {tool} is not installed (scripts/bootstrap installs it)")
    work = tempfile.mkdtemp(prefix="wayland-tick.")
    os.chmod(work, 0o755)
    procs = []
    try:
        sway, runtime, wayland, ipc = start_sway(work)
        procs.append(sway)
        display = xwayland_display(ipc, work)
        native = start_bar(args, work, "native", "wayland",
                           {"runtime": runtime, "WAYLAND_DISPLAY": wayland}, "top", "")
        procs.append(native)
        x11 = start_bar(args, work, "xwayland", "x11", {"runtime": runtime, "DISPLAY": display},
                        "floating", "x=400\ny=300\n")
        procs.append(x11)

        def docked():
            spaces = swaymsg(ipc, "-t", "get_workspaces")
            return any(w["rect"]["y"] == 60 for w in spaces)

        def x11_shown():
            tree = json.dumps(swaymsg(ipc, "-t", "get_tree"))
            return '"name": "BarHost"' in tree

        wait_for("the native bar docked", docked)
        wait_for("the Xwayland bar in the tree", x11_shown)
        xwayland = xwayland_pid(display)
        time.sleep(args.warmup)
        watched = {"barhost (native Wayland)": native.pid, "barhost (Xwayland)": x11.pid,
                   "sway": sway.pid}
        if xwayland:
            watched["Xwayland"] = xwayland
        load_before = open("/proc/loadavg").read().split()[:3]
        before = {k: (cpu_ns(p), voluntary_switches(p, main_only=True)) for k, p in watched.items()}
        start = time.monotonic()
        time.sleep(args.seconds)
        after = {k: (cpu_ns(p), voluntary_switches(p, main_only=True)) for k, p in watched.items()}
        elapsed = time.monotonic() - start
        load_after = open("/proc/loadavg").read().split()[:3]
        for p in (native, x11):
            if p.poll() is not None:
                raise RuntimeError(f"a bar ended during the run with status {p.returncode}")
        per_minute = 60.0 / elapsed
        print(f"{elapsed:.1f} s after a {args.warmup:g} s warm-up; load average "
              f"{' '.join(load_before)} before, {' '.join(load_after)} after")
        print(f"{'process':28} {'CPU ms/min':>11} {'main-thread wake-ups/min':>25}")
        for name in watched:
            cpu = (after[name][0] - before[name][0]) / 1e6 * per_minute
            wakeups = (after[name][1] - before[name][1]) * per_minute
            shown = f"{wakeups:25.0f}" if name.startswith("barhost") else f"{'':>25}"
            print(f"{name:28} {cpu:11.1f} {shown}")
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
