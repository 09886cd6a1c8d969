"""The real program on a virtual X display, for the end-to-end scripts.

    with ProgramSession(args.tabulon, tools=("Xvfb", "xdotool", "import")) as session:
        session.focus()
        run(["xdotool", "key", "ctrl+t"], session.env)
        session.check_running()

Entering checks the tools (a missing one skips the test with exit code 77),
starts the display, makes a runtime folder and the program's environment,
starts the program and waits for its main window. Leaving the block, by a
return, a failure or an exception, ends the program, whatever the script
handed over with own(), and the display, and removes the runtime folder.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from virtual_display import DisplayError, VirtualDisplay

SKIPPED = 77
WINDOW_TITLE = "Tabulon 1.0"
SCREEN = (1280, 800)
WINDOW_SECONDS = 30


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIPPED)


def skip_unless_installed(tools):
    for tool in tools:
        if not shutil.which(tool):
            skip("%s is not installed" % tool)


def skip_without_web_module(program):
    # The module is built beside the executable; without it no article can show.
    if not any(name.startswith("libtabulon_web") for name in os.listdir(os.path.dirname(program))):
        skip("the program was built without its web engine module")


def run(args, env, timeout=10):
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    return condition()


def visible_window(title, env):
    """@return the id of a shown window of exactly that title, or None."""
    ids = run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title], env).stdout.split()
    return ids[0] if ids else None


def geometry_of(window, env):
    """@return x, y, width and height of the window on the screen."""
    values = dict(line.split("=") for line in run(["xdotool", "getwindowgeometry", "--shell", window],
                                                  env).stdout.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def program_env(display, runtime, **variables):
    """@return the environment the real program runs in on the display: X11,
    no timing lines, and its runtime and configuration folders inside runtime,
    so that the user's kept settings stay out of the test and the test's out
    of theirs."""
    env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb", **variables)
    for name in ("WAYLAND_DISPLAY", "QT_FONT_DPI", "TABULON_TIMING"):
        env.pop(name, None)
    env["XDG_RUNTIME_DIR"] = runtime
    env["XDG_CONFIG_HOME"] = os.path.join(runtime, "config")
    # A session bus that is not there. Without any, the D-Bus library starts
    # one through a child process at the program's first accessibility
    # update; forked while the program's other threads run, that child can
    # hang under the address sanitizer, and the window never shows.
    env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(runtime, "no-session-bus")
    return env


def stop_process(process, seconds):
    """Ends the process if it still runs: politely first, then for good."""
    if process and process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class ProgramSession:
    """The program under test with its display, environment and main window.

    start=False leaves the program to the script's own start(), for what has
    to be there before it (a bus the environment names)."""

    def __init__(self, program, tools=("Xvfb", "xdotool"), screen=SCREEN, variables=None,
                 runtime_prefix="tabulon-e2e-", start=True, key_delay_ms=30):
        self.program = program
        self.tools = tools
        self.screen = screen
        self.variables = variables or {}
        self.runtime_prefix = runtime_prefix
        self.start_at_once = start
        self.key_delay_ms = key_delay_ms
        self.display = None
        self.runtime = None
        self.env = None
        self.process = None
        self.window = None
        self.owned = []

    def __enter__(self):
        skip_unless_installed(self.tools)
        try:
            self.display = VirtualDisplay(*self.screen, dpi=96).start()
        except DisplayError as error:
            fail(str(error))
        try:
            self.runtime = tempfile.mkdtemp(prefix=self.runtime_prefix)
            self.env = program_env(self.display, self.runtime, **self.variables)
            if self.start_at_once:
                self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        """Starts the program and waits for its main window; fails the test,
        with what the program wrote, when it ends first.
        @return the main window's id."""
        self.process = subprocess.Popen([self.program], env=self.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)
        found = wait_for(lambda: visible_window(WINDOW_TITLE, self.env) or self.process.poll() is not None,
                         WINDOW_SECONDS)
        if not isinstance(found, str):
            if self.process.poll() is not None:
                fail("tabulon ended before its window appeared: " + self.process.stdout.read())
            fail("the main window did not appear")
        self.window = found
        return found

    def restart(self):
        """Ends the program and starts it again, as a user would; @return the new main window's id."""
        stop_process(self.process, 10)
        return self.start()

    def own(self, process, stop_seconds=5):
        """Hands a helper process over to be ended after the program, the last handed over first."""
        self.owned.append((process, stop_seconds))
        return process

    def check_running(self):
        """Fails the test, with what the program wrote, when it has ended."""
        if self.process.poll() is not None:
            fail("tabulon ended early: " + self.process.stdout.read())

    def focus(self, window=None):
        # Without a window manager nobody gives a window the keyboard; the script does.
        run(["xdotool", "windowfocus", "--sync", window or self.window], self.env)

    def geometry(self, window=None):
        """@return x, y, width and height of the window, the main window by default."""
        return geometry_of(window or self.window, self.env)

    def keys(self, *names):
        run(["xdotool", "key", "--delay", str(self.key_delay_ms)] + list(names), self.env)

    def close(self):
        """Ends everything the session started; safe to call more than once."""
        stop_process(self.process, 10)
        while self.owned:
            stop_process(*self.owned.pop())
        if self.display:
            self.display.stop()
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)
            self.runtime = None
