#!/usr/bin/env python3
"""How many cache lines an idle tick touches: barhost beside xclock and the floors.

Once a second, an idle clock's code and data are cold again: what a wake-up
costs is mostly how many distinct cache lines (code and data) it brings back.
This runs each program alone on a headless X server of its own under
valgrind's callgrind with a small simulated cache (8 KiB first level, 32 KiB
last level, smaller than what one tick touches), switches the instrumentation
on after a warm-up and off after --seconds, and prints the last-level misses
(instruction reads, data reads and data writes) per second, by library and by
function. With a cache that small, nearly every line a tick touches is a miss
once, so the figure counts the lines a tick brings in; it does not depend on
the machine's load, unlike the CPU time of bench/compare_peers.py.

    bench/tick_cache_lines.py [--seconds 10] [--warmup 20] [--build build]
                              [--programs barhost,xclock,...] [--functions 20]

Missing tools are installed from Debian's packages (apt-get, as root).
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_peers import install_missing, start_xvfb  # noqa: E402

PACKAGES = {"valgrind": "valgrind", "callgrind_control": "valgrind",
            "callgrind_annotate": "valgrind", "Xvfb": "xvfb", "xclock": "x11-apps"}
CACHE = ["--cache-sim=yes", "--I1=8192,2,64", "--D1=8192,2,64", "--LL=32768,4,64"]


def commands(build, work):
    return {
        "barhost": [os.path.join(build, "bin", "barhost"), "--config",
                    os.path.join(work, "barhost.conf")],
        "xclock": ["xclock", "-digital", "-update", "1", "-geometry", "400x60"],
        "bare xcb window": [os.path.join(build, "bin", "bench_bare_xcb_clock")],
        "Qt window only woken": [os.path.join(build, "bin", "bench_bare_qt_wake")],
    }


def profile(name, command, seconds, warmup, work, options=CACHE, who="tick_cache_lines"):
    """The callgrind output file of `command` over `seconds`, after the warm-up,
    on a headless X server of its own; `options` go to callgrind."""
    xvfb, display = start_xvfb("1024x768x24", who)
    out = os.path.join(work, re.sub(r"\W+", "_", name) + ".callgrind")
    env = dict(os.environ, DISPLAY=display, HOME=work, XDG_RUNTIME_DIR=work)
    env.pop("QT_QPA_PLATFORM", None)
    program = subprocess.Popen(["valgrind", "--tool=callgrind", "--instr-atstart=no",
                                f"--callgrind-out-file={out}", *options, *command],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(warmup)
        control = ["callgrind_control"]
        quiet = {"check": True, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        subprocess.run(control + ["-i", "on", str(program.pid)], **quiet)
        time.sleep(seconds)
        subprocess.run(control + ["-i", "off", str(program.pid)], **quiet)
        subprocess.run(control + ["-d", str(program.pid)], **quiet)
        time.sleep(1)
    finally:
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
        xvfb.terminate()
        xvfb.wait()
    # The dump asked for is the largest of the files callgrind wrote.
    dumps = [os.path.join(work, f) for f in os.listdir(work) if f.startswith(os.path.basename(out))]
    return max(dumps, key=os.path.getsize) if dumps else None


# "12,164 ( 8.96%)", "0" or "." for each event, then file:function [object].
COUNT = r"(?:[\d,]+(?:\s+\(\s*[\d.]+%\))?|\.)"
LINE = re.compile(r"^\s*((?:" + COUNT + r"\s+)+)(\S[^:]*):(.*?)\s*\[(.*)\]\s*$")


def annotated(dump):
    """callgrind_annotate's table of every function's own events in `dump`."""
    return subprocess.run(["callgrind_annotate", "--inclusive=no", "--threshold=100", dump],
                          capture_output=True, text=True, check=True).stdout


def misses(dump):
    """{(library, function): last-level misses} from callgrind_annotate."""
    text = annotated(dump)
    events = None
    found = collections.Counter()
    for line in text.splitlines():
        if line.startswith("Events shown:"):
            events = line.split(":", 1)[1].split()
            continue
        m = LINE.match(line)
        if not m or not events:
            continue
        numbers = re.sub(r"\(\s*[\d.]+%\)", "", m.group(1)).split()
        if len(numbers) != len(events):
            continue
        value = dict(zip(events, (0 if n == "." else int(n.replace(",", "")) for n in numbers)))
        lines = value.get("ILmr", 0) + value.get("DLmr", 0) + value.get("DLmw", 0)
        found[(os.path.basename(m.group(4)), m.group(3).strip())] += lines
    return found


def report(name, found, seconds, functions):
    total = sum(found.values())
    print(f"\n{name}: {total / seconds:.0f} last-level misses a second")
    libraries = collections.Counter()
    for (library, _), n in found.items():
        libraries[library] += n
    for library, n in libraries.most_common(12):
        print(f"  {n / seconds:7.0f}  {library}")
    if functions:
        print("  by function:")
        for (library, function), n in found.most_common(functions):
            print(f"  {n / seconds:7.0f}  {library}  {function[:100]}")
    return total / seconds


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--seconds", type=int, default=10)
    ap.add_argument("--warmup", type=int, default=20, help="valgrind starts slowly")
    ap.add_argument("--build", default="build")
    ap.add_argument("--programs", default="barhost,xclock,bare xcb window,Qt window only woken")
    ap.add_argument("--functions", type=int, default=0, help="also the N costliest functions")
    args = ap.parse_args()
    install_missing(PACKAGES, "tick_cache_lines")
    totals = {}
    with tempfile.TemporaryDirectory(prefix="tick_cache_lines.") as work:
        all_commands = commands(args.build, work)
        for name in args.programs.split(","):
            if name not in all_commands:
                sys.exit(f"tick_cache_lines: no program called {name!r} "
                         f"(known: {', '.join(all_commands)})")
            dump = profile(name, all_commands[name], args.seconds, args.warmup, work)
            if not dump:
                sys.exit(f"tick_cache_lines: callgrind wrote nothing for {name}")
            totals[name] = report(name, misses(dump), args.seconds, args.functions)
    if "barhost" in totals and "xclock" in totals and totals["xclock"]:
        print(f"\nbarhost's lines a second to xclock's: {totals['barhost'] / totals['xclock']:.2f}")


if __name__ == "__main__":
    main()
