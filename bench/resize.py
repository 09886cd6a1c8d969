#!/usr/bin/env python3
"""Whole-process timings of resizing tabulon's window against the floor
program, side by side on one virtual X display of 3840 x 2160:

  - resize: from the script's request to the X server until the window has
    painted and put on the screen what the new size needs (the last
    "window-synced" moment the program reports within a second), for a
    resize from the design size to each of the sizes,
  - search keystroke to the end of the table's repaint, per key typed, with
    the window at the largest size.

    bench/resize.py [--runs N] [--resizes N] [--cores LIST] [--build DIR] [--no-build] [--jobs N]
                    [--before PROGRAM]

--cores takes a comma-separated list of settings, each measured in the same
run, alternating: "all" for every core, a number N to pin both programs to
the first N cores (taskset). --before names a second tabulon executable that
is measured alongside, alternating with this tree's.
Both programs print their timings only when TABULON_TIMING=1 is set.
Builds a Release tree in build-bench unless --no-build is given.
"""
import argparse
import ctypes
import os
import shutil
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from startup import (SEARCH_TEXT, Run, add_build_options, build, core_settings, cores_label, move_pointer,  # noqa: E402
                     pinned, require_tools, start_display, xdotool)

SCREEN = (3840, 2160)
DESIGN = (934, 570)
SIZES = [(3840, 2160), (800, 500)]
SEARCH_BOX = (93 + 60, 3 + 10)
# Over the toolbar's first label, where the pointer rests during the resizes:
# resting on the table, it would open the popup at every size that puts a
# cell beneath it, and that popup's drawing would be timed with the resize.
POINTER_REST = (20, 12)
# How long after a resize request its paints are still collected.
SETTLE_SECONDS = 1.0


class X11:
    """Resizes windows directly, without the start of an xdotool process in the timing."""

    def __init__(self, display):
        self.lib = ctypes.CDLL("libX11.so.6")
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                               ctypes.c_uint, ctypes.c_uint]
        self.lib.XFlush.argtypes = [ctypes.c_void_p]
        self.lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.lib.XOpenDisplay(display.encode())
        if not self.display:
            sys.exit("cannot open display " + display)

    def resize(self, window, size):
        self.lib.XMoveResizeWindow(self.display, window, 0, 0, size[0], size[1])
        self.lib.XFlush(self.display)

    def close(self):
        self.lib.XCloseDisplay(self.display)


def synced_after(run, after_ms, seconds=SETTLE_SECONDS):
    """@return the last window-synced moment the program reports within the time, or None."""
    last = None
    deadline = time.monotonic() + seconds
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            return last
        value = run.next_timing("window-synced-monotonic-ms", left)
        if value is None:
            return last
        if value >= after_ms:
            last = value


def measure(program, env, cores, x11, resizes, title, search):
    """@return the start-up, the resize times by size and the search keystroke times of one run."""
    run = Run(pinned(program, cores), env)
    try:
        startup = run.startup_ms()
        window = int(xdotool(env, "search", "--sync", "--onlyvisible", "--name", title).split()[0])
        move_pointer(env, *POINTER_REST)
        time.sleep(0.3)
        times = {size: [] for size in SIZES}
        for _ in range(resizes):
            for size in SIZES:
                x11.resize(window, DESIGN)
                synced_after(run, 0, 0.4)
                begin_ms = time.monotonic_ns() / 1e6
                x11.resize(window, size)
                end = synced_after(run, begin_ms)
                if end is None:
                    sys.exit("%s did not paint after a resize to %dx%d" % (program, size[0], size[1]))
                times[size].append(end - begin_ms)
        keys = []
        if search:
            x11.resize(window, SIZES[0])
            synced_after(run, 0, 0.4)
            move_pointer(env, *SEARCH_BOX, "click", "1")
            for key in list(SEARCH_TEXT) + ["BackSpace"] * len(SEARCH_TEXT):
                xdotool(env, "key", key)
                keys.append(run.wait_for("search-repaint-ms", 5))
        return startup, times, keys
    finally:
        run.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--resizes", type=int, default=3, help="resizes to each size in each run")
    add_build_options(parser)
    args = parser.parse_args()
    require_tools()
    settings = core_settings(args.cores)
    if not args.no_build:
        build(args.build, args.jobs)
    programs = [("tabulon", os.path.join(args.build, "bin", "tabulon"), "^Tabulon 1.0$", True),
                ("floor", os.path.join(args.build, "bin", "bench_floor"), "^Floor$", False)]
    if args.before:
        programs.insert(0, ("before", os.path.abspath(args.before), "^Tabulon 1.0$", True))

    display = start_display(*SCREEN)
    runtime = tempfile.mkdtemp(prefix="tabulon-resize-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb", TABULON_TIMING="1",
               XDG_RUNTIME_DIR=runtime)
    for key in ("WAYLAND_DISPLAY", "QT_FONT_DPI"):
        env.pop(key, None)
    results = {(name, cores): {"startup": [], "keys": [], **{size: [] for size in SIZES}}
               for name, *_ in programs for cores in settings}
    x11 = X11(display.name)
    try:
        for _, path, title, search in programs:
            measure(path, env, None, x11, 1, title, False)
        for i in range(args.runs):
            for cores in settings:
                order = programs if i % 2 == 0 else list(reversed(programs))
                for name, path, title, search in order:
                    time.sleep(0.5)
                    startup, times, keys = measure(path, env, cores, x11, args.resizes, title, search)
                    entry = results[(name, cores)]
                    entry["startup"].append(startup)
                    entry["keys"].extend(keys)
                    for size in SIZES:
                        entry[size].extend(times[size])
    finally:
        x11.close()
        display.stop()
        shutil.rmtree(runtime, ignore_errors=True)

    median = statistics.median
    print("runs: %d of %d resizes to each size, side by side on one Xvfb display of %dx%d"
          % (args.runs, args.resizes, SCREEN[0], SCREEN[1]))
    for cores in settings:
        print("%s:" % cores_label(cores))
        floor = results[("floor", cores)]
        for size in SIZES:
            f = median(floor[size])
            line = "  resize to %dx%d, median: floor %.1f ms" % (size[0], size[1], f)
            for name, *_ in programs:
                if name != "floor":
                    t = median(results[(name, cores)][size])
                    line += ", %s %.1f ms (%.2f x, max %.1f)" % (name, t, t / f, max(results[(name, cores)][size]))
            print(line)
        for name, *_ in programs:
            keys = results[(name, cores)]["keys"]
            if keys:
                print("  %s: search keystroke to repaint at %dx%d: median %.3f ms, max %.3f ms over %d keys"
                      % (name, SIZES[0][0], SIZES[0][1], median(keys), max(keys), len(keys)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
