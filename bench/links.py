#!/usr/bin/env python3
"""Whole-process timings of the element links on one virtual X display,
against a web server of this script on 127.0.0.1:

  - click to request: a click on an element's cell until its article is
    asked for at the server, for the first link of a run and the later ones,
  - click to window: until the browser window shows on the screen,
  - click to first paint: until the article's colour shows on the screen,
  - memory: the peak (VmHWM) and resident (VmRSS) memory after start-up and
    after the first link,
  - where the time of a link goes, from the program's TABULON_TIMING=1 lines
    (module load, engine and view start, render process, window shown,
    navigation, commit, first paint), where the program prints them,
  - start-up to the table's first paint, beside the floor program's.

    bench/links.py [--runs N] [--links N] [--rests N] [--cores LIST] [--build DIR] [--no-build]
                   [--jobs N] [--before PROGRAM]

--before names a second tabulon executable (an older build, say) that is
measured in the same run, alternating with this tree's, so that the figures
of both come from the same display at the same time. --cores takes a
comma-separated list of settings, each measured in the same run: "all" for
every core, a number N to pin the programs to the first N cores (taskset). The screen is read
directly (one pixel in the middle of the browser window), so the timings
need nothing of the program but its window. A window manager is started
when one is installed (openbox, fluxbox, icewm or twm).
Builds a Release tree in build-bench unless --no-build is given.
"""
import argparse
import ctypes
import http.server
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
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from program_session import WINDOW_TITLE  # noqa: E402
from smoke import TABLE_BOTTOM_GAP, TABLE_RIGHT_GAP, TOOLBAR_HEIGHT, cell_rect  # noqa: E402
from startup import (add_build_options, build, core_settings, cores_label, move_pointer, pinned,  # noqa: E402
                     require_tools, start_display)
from stress import X11  # noqa: E402

BROWSER_TITLE = "Details - powered by Wikipedia / The University of Nottingham :D"
# Grid places (column, row) and article titles of the elements clicked, in turn.
ELEMENTS = [((8, 4), "Eisen"), ((11, 4), "Kupfer"), ((12, 4), "Zink"), ((14, 2), "Kohlenstoff"),
            ((1, 3), "Natrium"), ((11, 6), "Gold"), ((10, 4), "Nickel"), ((6, 4), "Chrom")]
# The served article is one colour, so that one pixel shows when it is on the screen.
PAGE_COLOUR = (0x12, 0x56, 0x9A)
PAGE = ("<!DOCTYPE html><html><head><meta charset='utf-8'><title>%s</title></head>"
        "<body style='margin:0;background:#12569a;color:#ffffff'><h1>%s</h1><p>Artikel</p></body></html>")
WINDOW_MANAGERS = ("openbox", "fluxbox", "icewm", "twm")
# The program's moments of a link, in the order they come.
MOMENTS = ["link-open", "window-shown", "web-create", "web-prepared", "web-qt-loaded", "web-module-loaded", "web-created", "web-navigate",
           "web-render-process", "web-load-started", "web-committed", "web-first-paint",
           "web-face-lifted"]
LINK_SECONDS = 30
# What marks a mapped file as an OpenGL driver (Mesa's, its compiler, the vendor
# libraries behind GLVND's dispatch) or as Qt's OpenGL integration for X11.
OPENGL_DRIVER_MARKS = ("_dri.so", "/dri/", "libLLVM", "libGLX_", "libEGL_", "libgallium", "xcbglintegrations")
# Runs that lose a link (the program or the display went wrong) are run again, this often.
RETRIES = 2


class LinkFailed(RuntimeError):
    """A link did not show its article."""


class ArticleServer(http.server.ThreadingHTTPServer):
    """Serves every article in the page colour and notes when each was asked for."""

    def __init__(self):
        self.requests = []
        self.lock = threading.Lock()
        super().__init__(("127.0.0.1", 0), ArticleHandler)

    def first_request_after(self, target, after_ns):
        with self.lock:
            for path, at in self.requests:
                if path == target and at >= after_ns:
                    return at
        return None

    @property
    def origin(self):
        return "http://127.0.0.1:%d" % self.server_address[1]


class ArticleHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        at = time.monotonic_ns()
        with self.server.lock:
            self.server.requests.append((self.path, at))
        title = self.path.rsplit("/", 1)[-1]
        body = (PAGE % (title, title)).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class XDisplay:
    """Reads single pixels of the screen, faster than a screenshot could."""

    def __init__(self, name):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(name.encode())
        if not self.display:
            sys.exit("cannot open display " + name)
        self.root = self.x.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        image = self.x.XGetImage(self.display, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        value = self.x.XGetPixel(image, 0, 0)
        self.x.XDestroyImage(image)
        return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF

    def close(self):
        self.x.XCloseDisplay(self.display)


class Program:
    """One run of tabulon with its timing lines."""

    def __init__(self, path, env, cores=None):
        self.start_ns = time.monotonic_ns()
        self.process = subprocess.Popen(pinned(path, cores), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True)
        self.lines = queue.Queue()
        self.moments = []
        self.errors = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stderr:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "tabulon-timing":
                self.lines.put((parts[1], float(parts[2])))
            else:
                self.errors.append(line)
        self.lines.put(None)

    def take_lines(self):
        while True:
            try:
                item = self.lines.get_nowait()
            except queue.Empty:
                return
            if item is None:
                return
            self.moments.append(item)

    def wait_for(self, what, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.take_lines()
            for name, value in self.moments:
                if name == what:
                    return value
            time.sleep(0.01)
        self.stop()
        sys.exit("no %s within %d seconds" % (what, seconds))

    def moments_after(self, after_ms):
        """@return the first value of every moment at or after the time, by name."""
        self.take_lines()
        found = {}
        for name, value in self.moments:
            name = name.replace("-monotonic-ms", "")
            if value >= after_ms and name not in found:
                found[name] = value
        return found

    def memory_mib(self):
        values = {}
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                key, _, rest = line.partition(":")
                if key in ("VmHWM", "VmRSS"):
                    values[key] = int(rest.split()[0]) / 1024
        return values["VmHWM"], values["VmRSS"]

    def opengl_drivers(self):
        """@return the OpenGL drivers and Qt's OpenGL integrations the process has mapped, by file name."""
        found = set()
        with open("/proc/%d/maps" % self.process.pid) as maps:
            for line in maps:
                path = line.split()[-1] if len(line.split()) >= 6 else ""
                name = os.path.basename(path)
                if any(mark in path for mark in OPENGL_DRIVER_MARKS):
                    found.add(name)
        return sorted(found)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def xdotool(env, *args):
    return subprocess.run(["xdotool", *map(str, args)], env=env, capture_output=True, text=True,
                          timeout=20).stdout


def window_geometry(env, title):
    ids = xdotool(env, "search", "--onlyvisible", "--name", "^%s$" % title).split()
    if not ids:
        return None
    values = dict(line.split("=", 1) for line in xdotool(env, "getwindowgeometry", "--shell", ids[0]).split())
    if not all(key in values for key in ("X", "Y", "WIDTH", "HEIGHT")):
        return None  # gone in the meantime
    return int(ids[0]), (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))


def close_browser(env):
    """Closes the browser window as a window manager's close button does."""
    # A busy machine may drop the request now and then, so it is asked again.
    for _ in range(3):
        found = window_geometry(env, BROWSER_TITLE)
        if not found:
            return
        x11 = X11(env["DISPLAY"])
        x11.close_window(found[0])
        x11.disconnect()
        deadline = time.monotonic() + 5
        while window_geometry(env, BROWSER_TITLE) and time.monotonic() < deadline:
            time.sleep(0.02)


def xdotool_start(env, times=15):
    """@return how long xdotool takes to start and answer, in nanoseconds (the median)."""
    spans = []
    for _ in range(times):
        begin = time.monotonic_ns()
        xdotool(env, "getmouselocation")
        spans.append(time.monotonic_ns() - begin)
    return statistics.median(spans)


def rest_on_elements(env, main, count):
    """Rests the pointer on elements until their details popup shows, count times, as a user looking around does."""
    wx, wy, ww, wh = main
    for (column, row), _ in ELEMENTS[len(ELEMENTS) - count:]:
        left, top, right, bottom = cell_rect(ww - TABLE_RIGHT_GAP, wh - TOOLBAR_HEIGHT - TABLE_BOTTOM_GAP,
                                             column, row, False)
        cx, cy = wx + (left + right) // 2, wy + TOOLBAR_HEIGHT + (top + bottom) // 2
        move_pointer(env, cx - 10, cy - 10)
        move_pointer(env, cx, cy)
        deadline = time.monotonic() + 5
        while not window_geometry(env, "Details") and time.monotonic() < deadline:
            time.sleep(0.02)
        time.sleep(0.5)
        move_pointer(env, wx + ww * 9 // 19, wy + TOOLBAR_HEIGHT + (wh - TOOLBAR_HEIGHT) // 10)
        deadline = time.monotonic() + 5
        while window_geometry(env, "Details") and time.monotonic() < deadline:
            time.sleep(0.02)


def measure_run(path, env, server, screen, links, rests=0, cores=None):
    """@return the figures of one run of the program: start-up, memory and one entry per link."""
    program = Program(path, env, cores)
    try:
        startup_ms = program.wait_for("first-paint-monotonic-ms") - program.start_ns / 1e6
        xdotool_start_ns = xdotool_start(env)
        deadline = time.monotonic() + 20
        main = None
        while not main and time.monotonic() < deadline:
            main = window_geometry(env, WINDOW_TITLE)
            time.sleep(0.05)
        if not main:
            sys.exit("the main window did not appear")
        # The user looks at the table for a moment before the first click.
        time.sleep(1.5)
        started_memory = program.memory_mib()
        rested_memory = None
        if rests:
            rest_on_elements(env, main[1], rests)
            # Whatever starts ahead of a link has had its time.
            time.sleep(3)
            rested_memory = program.memory_mib()
        wx, wy, ww, wh = main[1]
        probe = (wx + ww // 2, wy + wh // 2)
        results = []
        first_memory = None
        drivers = []
        for i in range(links):
            (column, row), title = ELEMENTS[i % len(ELEMENTS)]
            left, top, right, bottom = cell_rect(ww - TABLE_RIGHT_GAP, wh - TOOLBAR_HEIGHT - TABLE_BOTTOM_GAP,
                                                 column, row, False)
            cx, cy = wx + (left + right) // 2, wy + TOOLBAR_HEIGHT + (top + bottom) // 2
            # Away to the toolbar's caption first, until the details popup of the last element is gone:
            # the popup, as tall as its data, can cover any empty place of the table.
            move_pointer(env, wx + 20, wy + TOOLBAR_HEIGHT // 2)
            deadline = time.monotonic() + 5
            while window_geometry(env, "Details") and time.monotonic() < deadline:
                time.sleep(0.02)
            # Onto the cell in two steps (the table takes moves of more than 4 pixels), then click at once.
            move_pointer(env, cx - 10, cy - 10)
            move_pointer(env, cx, cy)
            time.sleep(0.05)
            before_pixel = screen.pixel(*probe)
            # xdotool's own start comes before its click, so it is left out of the timings. It stays
            # on for about 100 ms after the click, so the screen is watched while it runs.
            clicked = time.monotonic_ns() + xdotool_start_ns
            clicker = subprocess.Popen(["xdotool", "click", "1"], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            shown = painted = None
            deadline = time.monotonic() + LINK_SECONDS
            while painted is None and time.monotonic() < deadline:
                colour = screen.pixel(*probe)
                now = time.monotonic_ns()
                if shown is None and colour != before_pixel:
                    shown = now
                if colour == PAGE_COLOUR:
                    painted = now
                    if shown is None:
                        shown = now
                time.sleep(0.001)
            clicker.wait(20)
            requested = server.first_request_after("/wiki/" + title, clicked)
            if painted is None or requested is None:
                if program.process.poll() is not None:
                    raise LinkFailed("%s ended with exit code %d at link %d"
                                     % (path, program.process.returncode, i + 1))
                raise LinkFailed("%s: the article %s did not show within %d s (link %d; requested %s, painted %s)"
                                 % (path, title, LINK_SECONDS, i + 1, requested is not None, painted is not None))
            time.sleep(0.3)
            # The program may see the click a little before the script's estimate of it.
            moments = {name: value - clicked / 1e6
                       for name, value in program.moments_after(clicked / 1e6 - 20).items() if name in MOMENTS}
            results.append({"request": (requested - clicked) / 1e6, "shown": (shown - clicked) / 1e6,
                            "paint": (painted - clicked) / 1e6, "moments": moments})
            if i == 0:
                time.sleep(0.5)
                first_memory = program.memory_mib()
                drivers = program.opengl_drivers()
            close_browser(env)
            time.sleep(0.5)
        return {"startup": startup_ms, "started_memory": started_memory, "rested_memory": rested_memory,
                "first_memory": first_memory, "drivers": drivers, "links": results}
    finally:
        program.stop()


def floor_startup(path, env, cores=None):
    program = Program(path, env, cores)
    try:
        startup_ms = program.wait_for("first-paint-monotonic-ms") - program.start_ns / 1e6
        time.sleep(0.3)
        return startup_ms, program.memory_mib()[0]
    finally:
        program.stop()


def summary(name, runs):
    median = statistics.median
    first = [run["links"][0] for run in runs]
    later = [link for run in runs for link in run["links"][1:]]
    lines = ["%s:" % name,
             "  start-up to first paint, median %.1f ms; peak memory after start-up %.1f MB"
             % (median(r["startup"] for r in runs), median(r["started_memory"][0] for r in runs))]
    for label, links in (("first link", first), ("later links", later)):
        if not links:
            continue
        lines.append("  %-11s click to request %6.1f ms, to window %6.1f ms, to first paint %6.1f ms"
                     " (medians of %d; max request %.1f ms)"
                     % (label, median(l["request"] for l in links), median(l["shown"] for l in links),
                        median(l["paint"] for l in links), len(links), max(l["request"] for l in links)))
        names = [m for m in MOMENTS if all(m in l["moments"] for l in links)]
        if names:
            lines.append("    where the time goes (ms after the click, medians): "
                         + ", ".join("%s %.1f" % (m, median(l["moments"][m] for l in links)) for m in names))
    if runs[0]["rested_memory"]:
        lines.append("  memory after the rests, before any link, median: peak %.1f MB, resident %.1f MB"
                     % (median(r["rested_memory"][0] for r in runs), median(r["rested_memory"][1] for r in runs)))
    lines.append("  memory after the first link, median: peak %.1f MB, resident %.1f MB"
                 % (median(r["first_memory"][0] for r in runs), median(r["first_memory"][1] for r in runs)))
    drivers = sorted(set(name for r in runs for name in r["drivers"]))
    lines.append("  OpenGL drivers mapped after the first link: " + (", ".join(drivers) if drivers else "none"))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--links", type=int, default=6, help="links clicked in each run (the first and later ones)")
    add_build_options(parser)
    parser.add_argument("--rests", type=int, default=0,
                        help="elements rested on (until their popup shows) before the first link of a run")
    args = parser.parse_args()
    require_tools()
    settings = core_settings(args.cores)
    if not args.no_build:
        build(args.build, args.jobs)
        subprocess.run(["cmake", "--build", args.build, "--parallel", str(args.jobs), "--target", "tabulon_web"],
                       check=True, stdout=subprocess.DEVNULL)
    programs = [("this tree", os.path.join(args.build, "bin", "tabulon"))]
    if args.before:
        programs.insert(0, ("before", os.path.abspath(args.before)))
    floor = os.path.join(args.build, "bin", "bench_floor")

    server = ArticleServer()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    display = start_display(1280, 800)
    runtime = tempfile.mkdtemp(prefix="tabulon-links-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb", TABULON_TIMING="1",
               XDG_RUNTIME_DIR=runtime, TABULON_WIKIPEDIA_SERVER=server.origin, TABULON_VIDEO_SERVER=server.origin)
    for key in ("WAYLAND_DISPLAY", "QT_FONT_DPI"):
        env.pop(key, None)
    manager = None
    results = {(name, cores): [] for name, _ in programs for cores in settings}
    floors = {cores: [] for cores in settings}
    failures = []
    screen = XDisplay(display.name)
    try:
        for candidate in WINDOW_MANAGERS:
            if shutil.which(candidate):
                manager = subprocess.Popen([candidate], env=env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
                time.sleep(1)
                break
        # One unmeasured run of each fills the file system caches.
        for _, path in programs:
            measure_run(path, env, server, screen, 1)
        floor_startup(floor, env)
        for i in range(args.runs):
            for cores in settings:
                order = programs if i % 2 == 0 else list(reversed(programs))
                for name, path in order:
                    for attempt in range(RETRIES + 1):
                        time.sleep(0.5)
                        try:
                            results[(name, cores)].append(
                                measure_run(path, env, server, screen, args.links, args.rests, cores))
                            break
                        except LinkFailed as failure:
                            failures.append(str(failure))
                            if attempt == RETRIES:
                                raise
                floors[cores].append(floor_startup(floor, env, cores))
    finally:
        screen.close()
        if manager:
            manager.terminate()
            manager.wait(5)
        display.stop()
        server.shutdown()
        shutil.rmtree(runtime, ignore_errors=True)

    print("runs: %d of %d links each%s, side by side on one Xvfb display%s"
          % (args.runs, args.links, ", after resting on %d elements" % args.rests if args.rests else "", " with " + os.path.basename(manager.args[0]) if manager else
             ", no window manager"))
    for cores in settings:
        print("%s:" % cores_label(cores))
        print("floor program: start-up to first paint, median %.1f ms; peak memory %.1f MB"
              % (statistics.median(f[0] for f in floors[cores]), statistics.median(f[1] for f in floors[cores])))
        for name, _ in programs:
            print("\n".join(summary(name, results[(name, cores)])))
    for failure in failures:
        print("run again after: " + failure)
    return 0


if __name__ == "__main__":
    sys.exit(main())
