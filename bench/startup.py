#!/usr/bin/env python3
"""Whole-process timings of tabulon against the floor program, side by side
on one virtual X display:

  - start-up: process start to the first completed paint of the table,
  - peak memory (the resident high-water mark) after start-up and a search,
  - search keystroke to the end of the table's repaint, per key typed.

    bench/startup.py [--runs N] [--cores LIST] [--build DIR] [--no-build] [--jobs N]
                     [--before PROGRAM]

--cores takes a comma-separated list of settings, each measured in the same
run, alternating: "all" for every core, a number N to pin both programs to
the first N cores (taskset -c 0-N-1), as on a small machine; with
TABULON_BENCH_FIRST_CORE=K set, the N cores from core K on, so that benches
run at once each pin to cores of their own. --before names a second tabulon
executable (an older build, say) measured alongside.

Both programs print their paint times only when TABULON_TIMING=1 is set.
Builds a Release tree in build-bench unless --no-build is given.
"""
import argparse
import os
import queue
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from virtual_display import DisplayError, VirtualDisplay  # noqa: E402

# The search box of the main window, in window pixels.
SEARCH_BOX = (93 + 60, 3 + 10)
SEARCH_TEXT = "eisen"


def peak_memory_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def core_settings(text):
    """@return the core settings of a --cores list: None for every core, or a number of cores."""
    settings = []
    for item in text.split(","):
        item = item.strip()
        if item == "all":
            settings.append(None)
        elif item.isdigit() and 0 < int(item) and first_core() + int(item) <= (os.cpu_count() or 1):
            settings.append(int(item))
        else:
            sys.exit("--cores: %r is neither \"all\" nor a number of cores of this machine" % item)
    if any(settings) and not shutil.which("taskset"):
        sys.exit("taskset is needed to pin to cores (package util-linux)")
    return settings


def first_core():
    """@return the first core of a pinned setting: 0, or TABULON_BENCH_FIRST_CORE, so that
    two benches on one machine can each pin to cores of their own."""
    text = os.environ.get("TABULON_BENCH_FIRST_CORE", "0")
    if not text.isdigit():
        sys.exit("TABULON_BENCH_FIRST_CORE: %r is not the number of a core" % text)
    return int(text)


def core_range(cores):
    first = first_core()
    return "%d-%d" % (first, first + cores - 1)


def pinned(program, cores):
    """@return the command that runs the program on the first cores, or on every core for None."""
    if cores is None:
        return [program]
    return ["taskset", "-c", core_range(cores), program]


def cores_label(cores):
    return "all cores" if cores is None else "%d cores (taskset -c %s)" % (cores, core_range(cores))


class Run:
    def __init__(self, command, env):
        self.start_ns = time.monotonic_ns()
        # taskset sets the cores and executes the program in the same process.
        self.process = subprocess.Popen(command if isinstance(command, list) else [command], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stderr:
            self.lines.put(line)
        self.lines.put(None)

    def wait_for(self, what, seconds=20):
        """@return the value of the next timing line of that kind."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                self.stop()
                sys.exit("no %s within %d seconds" % (what, seconds))
            if line is None:
                sys.exit("the program ended before reporting " + what)
            parts = line.split()
            if len(parts) == 3 and parts[0] == "tabulon-timing" and parts[1] == what:
                return float(parts[2])

    def next_timing(self, what, seconds):
        """@return the value of the next timing line of that kind within the time, or None."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return None
            if line is None:
                sys.exit("the program ended before reporting " + what)
            parts = line.split()
            if len(parts) == 3 and parts[0] == "tabulon-timing" and parts[1] == what:
                return float(parts[2])

    def startup_ms(self):
        return self.wait_for("first-paint-monotonic-ms") - self.start_ns / 1e6

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=20).stdout


def move_pointer(env, x, y, *then):
    """Moves the pointer to the point and waits until it is there, then gives xdotool the further
    commands, such as a click. xdotool's --sync waits for a motion that never comes when the pointer
    is there already, as it is when a display kept from one program to the next gets the same move."""
    here = dict(line.split("=", 1) for line in xdotool(env, "getmouselocation", "--shell").split())
    wait = ["--sync"] if (int(here.get("X", -1)), int(here.get("Y", -1))) != (int(x), int(y)) else []
    return xdotool(env, "mousemove", *wait, str(x), str(y), *map(str, then))


def search_keystrokes(run, env):
    window = xdotool(env, "search", "--sync", "--onlyvisible", "--name", "^Tabulon 1.0$").split()[0]
    geometry = dict(line.split("=") for line in xdotool(env, "getwindowgeometry", "--shell", window).split())
    x, y = int(geometry["X"]) + SEARCH_BOX[0], int(geometry["Y"]) + SEARCH_BOX[1]
    move_pointer(env, x, y, "click", "1")
    times = []
    for key in list(SEARCH_TEXT) + ["BackSpace"] * len(SEARCH_TEXT):
        xdotool(env, "key", key)
        times.append(run.wait_for("search-repaint-ms", 5))
    return times


def build(build_dir, jobs):
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DTABULON_BUILD_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--parallel", str(jobs), "--target", "tabulon", "bench_floor"],
                   check=True, stdout=subprocess.DEVNULL)


def add_build_options(parser):
    """Adds the options every whole-process bench takes: the cores, the build and a program to compare with."""
    parser.add_argument("--cores", default="all", help='comma-separated: "all" or a number of cores')
    parser.add_argument("--build", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--before", help="another tabulon executable to measure alongside")


def require_tools():
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(tool + " is needed (scripts/setup installs it)")


def start_display(width, height):
    """@return a started VirtualDisplay at 96 dpi; ends the bench with Xvfb's complaint when it does not start."""
    try:
        return VirtualDisplay(width, height, dpi=96).start()
    except DisplayError as error:
        sys.exit(str(error))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    add_build_options(parser)
    args = parser.parse_args()
    require_tools()
    settings = core_settings(args.cores)
    if not args.no_build:
        build(args.build, args.jobs)
    programs = [("floor", os.path.join(args.build, "bin", "bench_floor")),
                ("tabulon", os.path.join(args.build, "bin", "tabulon"))]
    if args.before:
        programs.insert(1, ("before", os.path.abspath(args.before)))

    display = start_display(1280, 800)
    runtime = tempfile.mkdtemp(prefix="tabulon-bench-")
    env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb", TABULON_TIMING="1",
               XDG_RUNTIME_DIR=runtime)
    env.pop("WAYLAND_DISPLAY", None)
    results = {(name, cores): {"startup": [], "memory": [], "keys": []} for name, _ in programs for cores in settings}
    try:
        # One unmeasured start of each fills the file system caches.
        for _, program in programs:
            warm = Run(program, env)
            warm.startup_ms()
            warm.stop()
        for i in range(args.runs):
            for cores in settings:
                # Alternate the order so that none always runs on a machine another just warmed.
                order = programs if i % 2 == 0 else list(reversed(programs))
                for name, program in order:
                    # Let the display server finish with the program before. The display
                    # keeps the pointer where the last one left it; each starts with it in
                    # the middle of the screen.
                    time.sleep(0.5)
                    move_pointer(env, 640, 400)
                    run = Run(pinned(program, cores), env)
                    entry = results[(name, cores)]
                    entry["startup"].append(run.startup_ms())
                    if name != "floor":
                        entry["keys"].extend(search_keystrokes(run, env))
                    entry["memory"].append(peak_memory_kib(run.process.pid) / 1024)
                    run.stop()
    finally:
        display.stop()
        shutil.rmtree(runtime, ignore_errors=True)

    median = statistics.median
    print("runs: %d, side by side on one Xvfb display" % args.runs)
    for cores in settings:
        print("%s:" % cores_label(cores))
        floor = results[("floor", cores)]
        f = median(floor["startup"])
        print("  floor:   start-up to first paint, median %.1f ms; peak memory, median %.1f MB"
              % (f, median(floor["memory"])))
        print("           " + " ".join("%.1f" % v for v in floor["startup"]))
        for name, _ in programs[1:]:
            entry = results[(name, cores)]
            t = median(entry["startup"])
            print("  %-8s start-up to first paint, median %.1f ms, ratio to the floor %.2f; peak memory, median %.1f MB"
                  % (name + ":", t, t / f, median(entry["memory"])))
            print("           " + " ".join("%.1f" % v for v in entry["startup"]))
            print("           search keystroke to repaint: median %.3f ms, max %.3f ms over %d keys"
                  % (median(entry["keys"]), max(entry["keys"]), len(entry["keys"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
