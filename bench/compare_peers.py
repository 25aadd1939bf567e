#!/usr/bin/env python3
"""barhost beside the clocks people already run, on one headless X server.

Starts Xvfb, then barhost (one 400x60 clock showing seconds), xclock, dclock
and tty-clock (in tmux) side by side, with two floors built beside barhost: a
bare Qt raster window and a bare xcb window, each putting a band of pixels
once a second (bench/bare_*_clock.cpp). It waits out a warm-up and measures
every one of them over the same interval: CPU time of all threads (from
/proc/PID/task/*/schedstat), voluntary context switches (all threads and the
main thread alone: the wake-ups), peak RSS (VmHWM), and at the end PSS and
private anonymous memory (smaps_rollup). barhost's CPU is printed as a ratio
to xclock's and to the xcb floor's. For barhost it also reads the tick log
(--tick-log) and reports how late after each second boundary the repaint
came, and any second skipped or shown twice. Startup to the first painted bar
is measured separately, a few runs, with nothing else starting. --runs N does
it all N times, on a new X server each time.

    bench/compare_peers.py [--seconds 60] [--warmup 5] [--runs 1] [--build build]
                           [--xdaliclock]

xdaliclock animates all the time and takes a fifth of a core, which every
other program then shares: it runs only with --xdaliclock.

Missing peers are installed from Debian's packages (apt-get, as root).
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

PEER_PACKAGES = {
    "xclock": "x11-apps",
    "dclock": "dclock",
    "xdaliclock": "xdaliclock",
    "tty-clock": "tty-clock",
    "tmux": "tmux",
    "Xvfb": "xvfb",
    "xwininfo": "x11-utils",
}


def install_missing(packages=PEER_PACKAGES, who="compare_peers"):
    """Installs the Debian package of each program of `packages` not found."""
    missing = sorted({pkg for exe, pkg in packages.items() if not shutil.which(exe)})
    if not missing:
        return
    if os.geteuid() != 0:
        sys.exit(f"{who}: missing packages (install them as root): " + " ".join(missing))
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update", "-q"], check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run(["apt-get", "install", "-y", "-q", *missing], check=True, env=env,
                   stdout=subprocess.DEVNULL)


def start_xvfb(screen="1600x1000x24", who="compare_peers"):
    """Xvfb on a display of its own choosing: it writes the number to a pipe once
    it takes connections. -noreset keeps it from resetting while no client is
    connected, when a program starting at that moment would be refused."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0",
                             screen, "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as told:
        number = told.readline().strip()
    if not number.isdigit():
        xvfb.kill()
        xvfb.wait()
        sys.exit(f"{who}: Xvfb did not start")
    return xvfb, f":{number}"


# --- /proc readings -------------------------------------------------------

def tasks(pid):
    try:
        return os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return []


def status_field(path, name):
    try:
        with open(path) as f:
            for line in f:
                if line.startswith(name + ":"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return 0


def cpu_ns(pid):
    total = 0
    for t in tasks(pid):
        try:
            with open(f"/proc/{pid}/task/{t}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def voluntary_switches(pid, main_only=False):
    ids = [str(pid)] if main_only else tasks(pid)
    return sum(status_field(f"/proc/{pid}/task/{t}/status", "voluntary_ctxt_switches")
               for t in ids)


def reading(pid):
    return {"cpu": cpu_ns(pid), "csw": voluntary_switches(pid),
            "csw_main": voluntary_switches(pid, main_only=True)}


def memory_kib(pid):
    """(PSS, private anonymous) in KiB, from smaps_rollup."""
    pss = anon = 0
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    pss = int(line.split()[1])
                elif line.startswith("Anonymous:"):
                    anon = int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return pss, anon


# --- the programs ---------------------------------------------------------

def start_programs(args, display, work):
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=work, HOME=work)
    env.pop("QT_QPA_PLATFORM", None)
    procs = {}
    # No settings file yet: one 400x60 clock with the plug-in's defaults
    # (every field, seconds included).
    config = os.path.join(work, "barhost.conf")
    tick_log = os.path.join(work, "ticks.log")
    barhost = os.path.join(args.build, "bin", "barhost")
    procs["barhost"] = subprocess.Popen([barhost, "--config", config, "--tick-log", tick_log],
                                        env=env, stdout=subprocess.DEVNULL)
    peers = {
        "xclock": ["xclock", "-digital", "-update", "1", "-geometry", "400x60+0+100"],
        "dclock": ["dclock", "-seconds", "-miltime", "-geometry", "400x60+0+200"],
        "bare xcb window": [os.path.join(args.build, "bin", "bench_bare_xcb_clock")],
        "bare Qt raster window": [os.path.join(args.build, "bin", "bench_bare_qt_clock")],
        "Qt window only woken": [os.path.join(args.build, "bin", "bench_bare_qt_wake")],
    }
    if args.xdaliclock:
        # The GTK version takes no geometry; it shows HHMMSS by default.
        peers["xdaliclock"] = ["xdaliclock"]
    for name, cmd in peers.items():
        procs[name] = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
    sock = os.path.join(work, "tmux.sock")
    subprocess.run(["tmux", "-S", sock, "new-session", "-d", "-x", "80", "-y", "24",
                    "tty-clock -s -c"], env=env, check=True)
    time.sleep(0.5)
    pane = subprocess.run(["tmux", "-S", sock, "list-panes", "-F", "#{pane_pid}"],
                          capture_output=True, text=True, env=env).stdout.split()
    procs["tty-clock (tmux)"] = int(pane[0]) if pane else None
    return procs, tick_log, sock


def pid_of(p):
    return p if isinstance(p, int) else (p.pid if p else None)


def stop_programs(procs, sock):
    for p in procs.values():
        if isinstance(p, subprocess.Popen):
            p.send_signal(signal.SIGTERM)
    subprocess.run(["tmux", "-S", sock, "kill-server"], stderr=subprocess.DEVNULL)
    for p in procs.values():
        if isinstance(p, subprocess.Popen):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()


# --- tick lateness --------------------------------------------------------

def read_log(path):
    """The (event, ns) lines of barhost's --tick-log."""
    out = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                out.append((parts[0], int(parts[1])))
    return out


def tick_figures(path, start_ns, end_ns):
    ticks = [ns for what, ns in read_log(path) if what == "tick"]
    ticks = [t for t in ticks if start_ns <= t <= end_ns]
    if not ticks:
        return None
    late_ms = [(t % 1_000_000_000) / 1e6 for t in ticks]
    seconds = [t // 1_000_000_000 for t in ticks]
    steps = [b - a for a, b in zip(seconds, seconds[1:])]
    q = (statistics.quantiles(late_ms, n=100, method="inclusive") if len(late_ms) > 1
         else late_ms * 99)
    return {
        "count": len(ticks),
        "p50": statistics.median(late_ms),
        "p99": q[98],
        "max": max(late_ms),
        # A repaint in the second half of a second came before the next boundary.
        "early": sum(1 for m in late_ms if m > 500),
        "skipped": sum(s - 1 for s in steps if s > 1),
        "doubled": sum(1 for s in steps if s == 0),
    }


# --- startup --------------------------------------------------------------

def startup_ms(args, display, work, runs=5):
    """From just before the program is started to its first clock painted."""
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=work, HOME=work)
    env.pop("QT_QPA_PLATFORM", None)
    barhost = os.path.join(args.build, "bin", "barhost")
    times = []
    for i in range(runs):
        config = os.path.join(work, f"startup{i}.conf")
        log = os.path.join(work, f"startup{i}.log")
        t0 = time.time_ns()
        p = subprocess.Popen([barhost, "--config", config, "--tick-log", log], env=env,
                             stdout=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        painted = None
        while painted is None and time.monotonic() < deadline:
            time.sleep(0.05)
            if os.path.exists(log):
                painted = next((ns for what, ns in read_log(log) if what == "first-paint"), None)
        p.send_signal(signal.SIGTERM)
        p.wait(timeout=5)
        if painted is not None:
            times.append((painted - t0) / 1e6)
    return times


# --- report ---------------------------------------------------------------

def memory_folder():
    """Where the run's files live: in memory where the system has a tmpfs.

    barhost writes a line to its --tick-log at every tick; on a disk's file
    system that write now and then waits for the disk to bring back the
    file's inode (to stamp its time), a wake-up the bar itself would not
    make."""
    shm = "/dev/shm"
    return shm if os.path.isdir(shm) and os.access(shm, os.W_OK | os.X_OK) else None


def measure(args):
    """One run on an X server of its own: {program: figures}, tick figures, startups."""
    xvfb, display = start_xvfb()
    work = tempfile.mkdtemp(prefix="barhost-bench-", dir=memory_folder())
    os.chmod(work, 0o700)
    procs, sock = {}, os.path.join(work, "tmux.sock")
    try:
        procs, tick_log, sock = start_programs(args, display, work)
        time.sleep(args.warmup)
        pids = {name: pid_of(p) for name, p in procs.items()}
        before = {n: reading(pid) for n, pid in pids.items() if pid}
        t0 = time.time_ns()
        time.sleep(args.seconds)
        t1 = time.time_ns()
        after = {n: reading(pid) for n, pid in pids.items() if pid}
        figures = {}
        per_minute = 60.0 / args.seconds
        for n, pid in pids.items():
            if not pid:
                continue
            pss, anon = memory_kib(pid)
            figures[n] = {
                "cpu": (after[n]["cpu"] - before[n]["cpu"]) / 1e6 * per_minute,
                "csw": (after[n]["csw"] - before[n]["csw"]) * per_minute,
                "csw_main": (after[n]["csw_main"] - before[n]["csw_main"]) * per_minute,
                "hwm": status_field(f"/proc/{pid}/status", "VmHWM") / 1024,
                "pss": pss / 1024, "anon": anon / 1024,
            }
        ticks = tick_figures(tick_log, t0, t1)
        stop_programs(procs, sock)
        procs = {}
        starts = [] if args.no_startup else startup_ms(args, display, work)
    finally:
        if procs:
            stop_programs(procs, sock)
        xvfb.terminate()
        xvfb.wait(timeout=5)
        shutil.rmtree(work, ignore_errors=True)
    return display, figures, ticks, starts


def report(args, run, display, figures, ticks, starts):
    print(f"Run {run}: {args.seconds} s after a {args.warmup} s warm-up, all side by side "
          f"on Xvfb {display}\n")
    print("| program | CPU ms/min | voluntary switches/min (all threads) | main thread "
          "| peak RSS MiB | PSS MiB | private anon MiB |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for n, f in figures.items():
        print(f"| {n} | {f['cpu']:.1f} | {f['csw']:.0f} | {f['csw_main']:.0f} | {f['hwm']:.1f} "
              f"| {f['pss']:.1f} | {f['anon']:.1f} |")
    print()
    ours = figures.get("barhost", {}).get("cpu")
    for peer in ("xclock", "bare xcb window"):
        theirs = figures.get(peer, {}).get("cpu")
        if ours is not None and theirs:
            print(f"barhost's CPU to {peer}'s: {ours / theirs:.2f}")
    if ticks:
        print(f"barhost ticks: {ticks['count']} in {args.seconds} s; lateness after the second "
              f"boundary p50 {ticks['p50']:.2f} ms, p99 {ticks['p99']:.2f} ms, "
              f"max {ticks['max']:.2f} ms; before the boundary {ticks['early']}, "
              f"skipped {ticks['skipped']}, doubled {ticks['doubled']}")
    else:
        print("barhost ticks: none logged")
    if starts:
        print(f"barhost startup to the first painted clock: median {statistics.median(starts):.0f} ms, "
              f"max {max(starts):.0f} ms over {len(starts)} runs")
    print()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--seconds", type=int, default=60, help="measured interval (60)")
    ap.add_argument("--warmup", type=int, default=5, help="seconds before measuring (5)")
    ap.add_argument("--runs", type=int, default=1, help="runs, each on a new X server (1)")
    ap.add_argument("--build", default="build", help="build folder holding bin/barhost")
    ap.add_argument("--no-startup", action="store_true", help="skip the startup runs")
    ap.add_argument("--xdaliclock", action="store_true", help="run xdaliclock beside them too")
    args = ap.parse_args()
    for exe in ("barhost", "bench_bare_xcb_clock", "bench_bare_qt_clock", "bench_bare_qt_wake"):
        if not os.path.exists(os.path.join(args.build, "bin", exe)):
            sys.exit(f"compare_peers: {args.build}/bin/{exe} not found: build first (make build)")
    install_missing()
    ratios = []
    for run in range(1, args.runs + 1):
        display, figures, ticks, starts = measure(args)
        report(args, run, display, figures, ticks, starts)
        if figures.get("xclock", {}).get("cpu"):
            ratios.append(figures["barhost"]["cpu"] / figures["xclock"]["cpu"])
    if len(ratios) > 1:
        print("barhost's CPU to xclock's, run by run: " + ", ".join(f"{r:.2f}" for r in ratios))


if __name__ == "__main__":
    main()
