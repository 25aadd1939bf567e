#!/usr/bin/env python3
"""Writes cmake/tick_path.order: the code an idle tick runs, to be laid out together.

An idle clock's code is cold again a second later, and a tick brings back
every cache line and page of code it runs. Functions that run at every tick
lie scattered over the layer's, the plug-in's and the bar's text among code
that never runs then; the release build hands this list to the linker
(gold's --section-ordering-file, cmake/TickOrder.cmake), which puts them one
after the other.

This runs barhost on a headless X server of its own under callgrind, turns
the instrumentation on after a warm-up and off after --seconds, and writes the
section of every function of libpm.so, libsegclock.so and barhost that ran
meanwhile (one `.text.<mangled name>` a line, sorted). Run it again when the
tick's path changes; a name that is gone from the code is ignored by the
linker, a new function on the path is merely laid out elsewhere.

    bench/tick_order.py [--seconds 10] [--warmup 20] [--build build] [--out cmake/tick_path.order]

The build must be a release build (make build). Missing tools are installed
from Debian's packages (apt-get, as root).
"""
import argparse
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_peers import install_missing  # noqa: E402
from tick_cache_lines import LINE, PACKAGES, annotated, profile  # noqa: E402

OURS = ("libpm.so", "libsegclock.so", "barhost")
HEADER = """\
# The functions an idle tick runs, one section each, laid out together by the
# linker in the release build (cmake/TickOrder.cmake). Written by
# bench/tick_order.py from a callgrind run of the idle bar; run it again
# when the tick's path changes.
"""


def ticking_functions(build, seconds, warmup):
    """The mangled names of our functions that ran during `seconds` of idle ticks."""
    with tempfile.TemporaryDirectory(prefix="tick_order.") as work:
        barhost = [os.path.join(build, "bin", "barhost"), "--config",
                   os.path.join(work, "barhost.conf")]
        dump = profile("barhost", barhost, seconds, warmup, work, options=["--demangle=no"],
                       who="tick_order")
        if not dump:
            sys.exit("tick_order: callgrind wrote nothing")
        text = annotated(dump)
    names = set()
    for line in text.splitlines():
        m = LINE.match(line)
        if not m or os.path.basename(m.group(4)) not in OURS:
            continue
        name = m.group(3).strip().split("'")[0]  # 'N marks a recursion depth
        if re.fullmatch(r"[\w.$]+", name) and not name.startswith("0x"):
            names.add(name)
    return names


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--seconds", type=int, default=10)
    ap.add_argument("--warmup", type=int, default=20, help="valgrind starts slowly")
    ap.add_argument("--build", default="build")
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.join(here, "..", "cmake", "tick_path.order"))
    args = ap.parse_args()
    if not os.path.exists(os.path.join(args.build, "bin", "barhost")):
        sys.exit(f"tick_order: {args.build}/bin/barhost not found: build first (make build)")
    install_missing(PACKAGES, "tick_order")
    names = ticking_functions(args.build, args.seconds, args.warmup)
    if len(names) < 20:
        sys.exit(f"tick_order: only {len(names)} functions ran: did the bar tick?")
    with open(args.out, "w") as f:
        f.write(HEADER)
        for name in sorted(names):
            f.write(f".text.{name}\n")
    print(f"tick_order: {len(names)} functions in {os.path.relpath(args.out)}")


if __name__ == "__main__":
    main()
