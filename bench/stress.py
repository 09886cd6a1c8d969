#!/usr/bin/env python3
"""Stress run of the real program on a virtual X display, with real events:

  - pointer moves across all cells of the table and onto the details popup,
  - searches typed into the search box and cleared again,
  - resizes between the smallest window size and the whole screen,
  - popups shown by resting the pointer and hidden by moving it on.

    bench/stress.py [--seconds N] [--program PATH] [--build DIR] [--no-build] [--jobs N]

It runs for a bounded time, reports the peak memory (VmHWM) and the resident
memory (VmRSS) after start-up, after the first round, halfway and at the end,
closes the window as a user would, and fails when anything reached stderr,
the program did not end cleanly, or the memory grew over the second half of
the run: the program's own resident memory by 1 MB or more, the peak beyond
noise. Every
cache of the program has a bound, so once the first half has met the sizes,
windows and texts, resident memory stays flat. Memory is read with the window
at the screen's size and the image browser just closed on one element, as
what follows the size and the element shown last is bounded but differs from
sample to sample. Not part of CI.
Builds a Release tree in build-stress unless --program or --no-build is given.
"""
import argparse
import ctypes
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from virtual_display import DisplayError, VirtualDisplay  # noqa: E402

SCREEN = (1280, 800)
SMALLEST = (500, 280)
TOOLBAR_HEIGHT = 25
POPUP_TITLE = "Details"
# The search box and the image that clears it, in window pixels.
SEARCH_BOX = (93 + 60, 3 + 10)
CANCEL_SEARCH = (225 + 10, 3 + 10)
# The element numbers in the grid rows 1 to 9, columns 1 to 18 (0: no element).
GRID = [
    [1] + [0] * 16 + [2],
    [3, 4] + [0] * 10 + list(range(5, 11)),
    [11, 12] + [0] * 10 + list(range(13, 19)),
    list(range(19, 37)),
    list(range(37, 55)),
    [55, 56, 0] + list(range(72, 87)),
    [87, 88, 0] + list(range(104, 119)),
    [0, 0] + list(range(57, 72)) + [0],
    [0, 0] + list(range(89, 104)) + [0],
]
# The elements with a thumbnail, which opens the image browser when clicked.
THUMBNAILS = set(range(3, 7)) | {9} | set(range(11, 18)) | set(range(19, 36)) | set(range(37, 54)) \
    | set(range(55, 61)) | set(range(62, 84)) | {92, 94, 95}
# The thumbnail in the popup and the buttons of the image browser, in window pixels.
THUMBNAIL = (35 + 75, 37 + 50)
BROWSER_TITLE = "Elementbetrachter"
# The image browser keeps the photographs of the element it showed last, one or
# two of 940 KB each, until it shows another; memory is read after it has shown
# this element, which has two.
SETTLING_ELEMENT = 4
BROWSER_NEXT = (525 + 45, 483 + 12)
BROWSER_PREVIOUS = (429 + 45, 483 + 12)
# What users look for: names, symbols, series, numbers, CAS numbers, exact
# searches, nothing at all, umlauts.
SEARCHES = ["eisen", "Fe", "gas", "metall", "1", "11", "118", "\"H", "\"Na", "7440-", "-",
            "xyz", "  ", "\"", "ü", "Molybdän", "Halogene", "La"]
# Growth over the second half of the run that still counts as noise. The
# peak keeps creeping up for a while as rarer sizes and windows meet, so the
# first half is the warm-up; a leak grows in the second half as much as in
# the first.
NOISE_KIB = 4 * 1024
NOISE_SHARE = 0.05
# The program's own resident memory (its anonymous pages; the pages of its
# files come and go with the system's page cache) must grow by less than this
# over the second half.
RESIDENT_GROWTH_KIB = 1024


def memory_kib(pid):
    """@return (VmHWM, VmRSS, RssAnon, RssFile) of the process in KiB."""
    values = {}
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            key, _, rest = line.partition(":")
            if key in ("VmHWM", "VmRSS", "RssAnon", "RssFile"):
                values[key] = int(rest.split()[0])
    return values["VmHWM"], values["VmRSS"], values["RssAnon"], values["RssFile"]


class X11:
    """The little of Xlib that xdotool lacks: asking a window to close, as a
    window manager's close button does (WM_DELETE_WINDOW)."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    def __init__(self, display):
        self.lib = ctypes.CDLL("libX11.so.6")
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XInternAtom.restype = ctypes.c_ulong
        self.lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                        ctypes.c_void_p]
        self.lib.XFlush.argtypes = [ctypes.c_void_p]
        self.lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.lib.XOpenDisplay(display.encode())
        if not self.display:
            sys.exit("cannot open display " + display)

    def close_window(self, window):
        event = self.ClientMessage()
        event.type = 33  # ClientMessage
        event.send_event = 1
        event.display = self.display
        event.window = window
        event.message_type = self.lib.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = self.lib.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        event.data[1] = 0  # CurrentTime
        self.lib.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.lib.XFlush(self.display)

    def disconnect(self):
        self.lib.XCloseDisplay(self.display)


class Session:
    def __init__(self, program, display, rng):
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        # A stray click on a link must not reach the internet.
        self.env["TABULON_WIKIPEDIA_SERVER"] = "http://127.0.0.1:9"
        self.env["TABULON_VIDEO_SERVER"] = "http://127.0.0.1:9"
        # What a sanitizer build excuses at exit, should the program be one.
        self.env.setdefault("LSAN_OPTIONS", "print_suppressions=0:suppressions="
                            + os.path.join(ROOT, "tests", "sanitizers", "lsan.supp"))
        for key in ("WAYLAND_DISPLAY", "QT_LOGGING_RULES", "QT_DEBUG_PLUGINS"):
            self.env.pop(key, None)
        self.runtime = tempfile.mkdtemp(prefix="tabulon-stress-")
        os.chmod(self.runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.rng = rng
        self.counts = {"pointer moves": 0, "popups shown": 0, "image browsers": 0, "searches": 0, "resizes": 0,
                       "dialogs closed": 0}
        self.stderr = open(os.path.join(self.runtime, "stderr.txt"), "w+")
        self.process = subprocess.Popen([program], env=self.env, stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.window = None

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True)
        if self.process.poll() is not None:
            raise RuntimeError("the program ended (exit code %d)" % self.process.returncode)
        return result.stdout

    def windows(self, visible_only=True):
        args = ["search", "--pid", self.process.pid] + (["--onlyvisible"] if visible_only else []) + ["--name", ""]
        return [int(w) for w in self.xdotool(*args).split()]

    def wait_for_window(self, seconds=120):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for window in self.windows():
                if self.xdotool("getwindowname", window).strip().startswith("Tabulon"):
                    return window
            time.sleep(0.2)
        raise RuntimeError("the main window did not appear")

    def geometry(self, window):
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).split():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def popup(self):
        """@return the geometry of the visible details popup, or None."""
        for window in self.windows():
            if window != self.window and self.xdotool("getwindowname", window).strip() == POPUP_TITLE:
                return self.geometry(window)
        return None

    def cell_centres(self, elements_only=False):
        """Screen points in the middle of the grid cells, in reading order;
        with elements_only a dict from element number to point."""
        x, y, width, height = self.geometry(self.window)
        cw, ch = width / 19, (height - TOOLBAR_HEIGHT) / 10
        points, elements = [], {}
        for row in range(1, 10):
            shift = ch / 3 if row >= 8 else 0
            for column in range(1, 19):
                point = (int(x + (column + 0.5) * cw), int(y + TOOLBAR_HEIGHT + row * ch + shift))
                points.append(point)
                if GRID[row - 1][column - 1]:
                    elements[GRID[row - 1][column - 1]] = point
        return elements if elements_only else points

    def moves(self, points, pause=0.002):
        """Moves the pointer through the points in one xdotool call."""
        args = []
        for px, py in points:
            args += ["mousemove", px, py, "sleep", pause]
        self.xdotool(*args)
        self.counts["pointer moves"] += len(points)

    def sweep(self):
        """Across the whole table and back, with some jitter within the cells."""
        centres = self.cell_centres()
        jitter = [(px + self.rng.randint(-6, 6), py + self.rng.randint(-6, 6)) for px, py in centres]
        self.moves(centres + list(reversed(jitter)))

    def hover(self):
        """Rests on an element until the popup shows, moves onto it, and then
        either away or onto the thumbnail, which opens the image browser."""
        # The popup of the element rested on before must be gone first, or
        # its place would be taken for that of the new one.
        self.hide_popup()
        elements = self.cell_centres(elements_only=True)
        number = self.rng.choice(sorted(elements))
        popup = self.rest_on(elements[number])
        if popup is None:
            return
        self.counts["popups shown"] += 1
        x, y, width, height = popup
        inside = [(x + self.rng.randint(3, max(3, width - 3)), y + self.rng.randint(3, max(3, height - 3)))
                  for _ in range(20)]
        self.moves(inside, pause=0.01)
        if number in THUMBNAILS and self.rng.randrange(3) == 0:
            self.moves([(x + THUMBNAIL[0], y + THUMBNAIL[1])])
            self.xdotool("click", 1)
            self.browse()
        self.moves([self.rng.choice(list(elements.values()))])
        time.sleep(0.05)

    def rest_on(self, point):
        """Rests the pointer on the point until the popup shows.
        @return the popup's geometry once it has settled beside the pointer, or None."""
        self.moves([point])
        popup = None
        deadline = time.monotonic() + 3
        while popup is None and time.monotonic() < deadline:
            time.sleep(0.1)
            popup = self.popup()
        if popup is None:
            return None
        time.sleep(0.2)
        return self.popup() or popup

    def browse(self):
        """Pages through the image browser, if it opened, and closes it."""
        browser = None
        deadline = time.monotonic() + 3
        while browser is None and time.monotonic() < deadline:
            time.sleep(0.1)
            for window in self.windows():
                if self.xdotool("getwindowname", window).strip() == BROWSER_TITLE:
                    browser = window
        if browser is None:
            return  # no archive beside the program: the thumbnail is not clickable
        self.counts["image browsers"] += 1
        x, y, _, _ = self.geometry(browser)
        for button in (BROWSER_NEXT, BROWSER_PREVIOUS, BROWSER_NEXT):
            self.moves([(x + button[0], y + button[1])])
            self.xdotool("click", 1)
            time.sleep(0.05)
        x11 = X11(self.env["DISPLAY"])
        x11.close_window(browser)
        x11.disconnect()
        deadline = time.monotonic() + 3
        while browser in self.windows() and time.monotonic() < deadline:
            time.sleep(0.05)

    def show_pictures(self, number):
        """Rests on the element until its popup shows and opens the image browser from its thumbnail."""
        self.hide_popup()
        popup = self.rest_on(self.cell_centres(elements_only=True)[number])
        if popup is None:
            return
        x, y, _, _ = popup
        self.moves([(x + THUMBNAIL[0], y + THUMBNAIL[1])])
        self.xdotool("click", 1)
        self.browse()

    def hide_popup(self, always=False):
        """Rests on an empty cell until the popup is gone, so that it covers
        nothing that is clicked next; always: even when none shows now."""
        if self.popup() is None and not always:
            return
        x, y, width, height = self.geometry(self.window)
        # Row 1 between hydrogen and helium holds no element.
        self.moves([(x + width * 9 // 19, y + TOOLBAR_HEIGHT + (height - TOOLBAR_HEIGHT) // 10)])
        deadline = time.monotonic() + 3
        while self.popup() is not None and time.monotonic() < deadline:
            time.sleep(0.05)

    def dismiss_dialogs(self):
        """Closes a modal window that a stray click opened (a click that met
        the popup's thumbnail, say), as the user would."""
        for window in self.windows():
            name = self.xdotool("getwindowname", window).strip()
            if window != self.window and name and name != POPUP_TITLE:
                self.counts["dialogs closed"] += 1
                x11 = X11(self.env["DISPLAY"])
                x11.close_window(window)
                x11.disconnect()
                time.sleep(0.2)

    def search(self):
        self.hide_popup()
        x, y, _, _ = self.geometry(self.window)
        self.moves([(x + SEARCH_BOX[0], y + SEARCH_BOX[1])])
        self.xdotool("click", 1)
        self.xdotool("windowfocus", self.window)
        text = self.rng.choice(SEARCHES)
        self.xdotool("type", "--delay", 15, text)
        self.counts["searches"] += 1
        # Sweep the filtered table, so that hidden cells are hit-tested too.
        self.moves(self.cell_centres()[::3])
        way = self.rng.randrange(3)
        if way == 0:
            self.xdotool("key", "--delay", 10, *(["BackSpace"] * len(text)))
        elif way == 1:
            self.xdotool("key", "Escape")
        else:
            self.moves([(x + CANCEL_SEARCH[0], y + CANCEL_SEARCH[1])])
            self.xdotool("click", 1)

    def resize(self, size=None):
        if size is None:
            size = (self.rng.randint(SMALLEST[0], SCREEN[0]), self.rng.randint(SMALLEST[1], SCREEN[1]))
        left = self.rng.randint(0, SCREEN[0] - size[0])
        top = self.rng.randint(0, SCREEN[1] - size[1])
        self.xdotool("windowmove", self.window, left, top, "windowsize", self.window, *size)
        self.counts["resizes"] += 1
        time.sleep(0.1)

    def round(self):
        for size in (SMALLEST, SCREEN, None, None):
            for step in (lambda: self.resize(size), self.sweep, self.hover, self.search, self.hover):
                step()
                self.dismiss_dialogs()

    def settled_memory(self):
        """@return memory_kib() with the window at one size and the image browser's photographs those of
        one element: the table's image and the window's buffers follow the size, the photographs the
        element shown last, so samples taken after a round's last, random size and element would differ
        by megabytes."""
        self.hide_popup()
        self.resize(SCREEN)
        self.show_pictures(SETTLING_ELEMENT)
        self.hide_popup(always=True)
        time.sleep(1)
        return memory_kib(self.process.pid)

    def close(self, seconds=30):
        x11 = X11(self.env["DISPLAY"])
        x11.close_window(self.window)
        x11.disconnect()
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None

    def stderr_text(self):
        self.stderr.flush()
        self.stderr.seek(0)
        return self.stderr.read()

    def cleanup(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def sanitized(program):
    """@return whether the program was built with AddressSanitizer."""
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


def build_program(build, jobs):
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DTABULON_BUILD_TESTS=OFF", "-DTABULON_BUILD_BENCHMARKS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    # The picture archive beside the program makes the thumbnails clickable.
    subprocess.run(["cmake", "--build", build, "--parallel", str(jobs), "--target", "tabulon",
                    "tabulon_picture_archive"], check=True)
    return os.path.join(build, "bin", "tabulon")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seconds", type=float, default=450)
    parser.add_argument("--program", help="the tabulon executable to run (no build then)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build-stress"))
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(tool + " is missing; scripts/setup installs it")
    program = args.program
    if not program:
        program = os.path.join(args.build, "bin", "tabulon")
        if not args.no_build:
            program = build_program(args.build, args.jobs)

    try:
        xvfb = VirtualDisplay(*SCREEN).start()
    except DisplayError as error:
        sys.exit(str(error))
    session = None
    try:
        session = Session(program, xvfb.name, random.Random(args.seed))
        session.window = session.wait_for_window()
        time.sleep(1)
        started = memory_kib(session.process.pid)
        begin = time.monotonic()
        session.round()
        samples = [session.settled_memory()]
        while time.monotonic() - begin < args.seconds:
            session.round()
            samples.append(session.settled_memory())
        rounds = len(samples)
        warm, half, end = samples[0], samples[rounds // 2], samples[-1]
        elapsed = time.monotonic() - begin
        shown = sorted(session.xdotool("getwindowname", w).strip() for w in session.windows())
        exit_code = session.close()
        errors = session.stderr_text()

        print("stress run: %.0f s, %d rounds" % (elapsed, rounds))
        for what, count in session.counts.items():
            print("  %-14s %6d" % (what, count))
        print("  %-22s %10s %10s %10s %10s" % ("memory (KiB)", "VmHWM", "VmRSS", "RssAnon", "RssFile"))
        for what, sample in (("after start-up", started), ("after the first round", warm),
                             ("after round %d" % (rounds // 2 + 1), half), ("at the end", end)):
            print("  %-22s %10d %10d %10d %10d" % ((what,) + sample))
        failures = []
        if sanitized(program):
            print("  (a sanitizer build: its memory holds freed blocks for a while, so growth is not judged)")
        elif rounds < 4:
            print("  (too few rounds to judge the growth; give it more --seconds)")
        else:
            print("  growth over the second half: the program's own resident memory (RssAnon) %+d KiB (must stay"
                  " below %d), all resident %+d KiB, of that files %+d KiB, peak %+d KiB"
                  % (end[2] - half[2], RESIDENT_GROWTH_KIB, end[1] - half[1], end[3] - half[3], end[0] - half[0]))
            if end[2] - half[2] >= RESIDENT_GROWTH_KIB:
                failures.append("the resident memory (RssAnon) grew from %d to %d KiB over the second half of the run"
                                % (half[2], end[2]))
            if end[0] > half[0] + max(NOISE_KIB, half[0] * NOISE_SHARE):
                failures.append("the peak (VmHWM) memory grew from %d to %d KiB over the second half of the run"
                                % (half[0], end[0]))
        if exit_code != 0:
            failures.append("the program did not end cleanly (exit code %s); windows shown before closing: %s"
                            % (exit_code, ", ".join(shown)))
        if errors:
            failures.append("the program wrote to stderr:\n" + errors)
        for failure in failures:
            print("FAILED: " + failure, file=sys.stderr)
        return 1 if failures else 0
    finally:
        if session:
            session.cleanup()
        xvfb.stop()


if __name__ == "__main__":
    sys.exit(main())
