#!/usr/bin/env python3
"""Starts the real tabulon executable on a virtual X display with a session
bus and an accessibility bus of the script's own, and reads its windows the
way a screen reader does, over AT-SPI: only the shown windows are there, and
every control has a German name of words (not its value) and its role; the
gear opens the settings dialog, which reads the same way, and Escape closes it.

    accessibility_smoke.py TABULON

Exits 77 (skipped) when Xvfb, xdotool, dbus-daemon, the AT-SPI bus launcher
or Python's AT-SPI bindings (Debian: gir1.2-atspi-2.0, python3-gi) are missing.
"""
import os
import re
import subprocess
import sys
import time
import warnings

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SYSTEM_PYTHON = "/usr/bin/python3"


def atspi_module():
    # The bindings name some calls of this version deprecated that the version of Debian 12 has no other way for.
    warnings.filterwarnings("ignore", category=DeprecationWarning)
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        return Atspi
    except (ImportError, ValueError):
        return None


# The bindings come with Debian's own Python; another one on the PATH hands over to it.
if atspi_module() is None and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) \
        and os.path.exists(SYSTEM_PYTHON) and not os.environ.get("TABULON_A11Y_REEXEC"):
    os.environ["TABULON_A11Y_REEXEC"] = "1"
    os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import WINDOW_TITLE, ProgramSession, fail, run, skip, wait_for  # noqa: E402
from smoke import SETTINGS_ICON, SETTINGS_TITLE  # noqa: E402

# Roles a user acts on, which must be named.
CONTROLS = {"push button", "check box", "radio button", "combo box", "slider", "link", "text", "entry",
            "list", "tree", "tree table", "table", "spin button", "progress bar", "toggle button"}
PRESSABLE = {"push button", "link"}
HEX_COLOUR = re.compile(r"^#[0-9A-Fa-f]{6}$")
WORDS = re.compile(r"[^\W\d_].*[^\W\d_]")


def start_buses(session):
    """Starts a session bus and the accessibility bus beside it, both to end with the session,
    and points the session's environment at them."""
    env = session.env
    daemon = session.own(subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                                          stdout=subprocess.PIPE, text=True))
    address = daemon.stdout.readline().strip()
    if not address:
        fail("the session bus did not start")
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    session.own(subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL))


def state_has(accessible, state):
    return accessible.get_state_set().contains(state)


def walk(Atspi, accessible, where, faults, pressable, depth=0):
    """Checks the accessible and everything below it that is shown."""
    if accessible is None or depth > 64:
        return
    try:
        role = accessible.get_role_name()
        name = accessible.get_name() or ""
        showing = state_has(accessible, Atspi.StateType.SHOWING)
    except Exception as error:  # an object that went while it was read
        faults.append("%s: unreadable (%s)" % (where, error))
        return
    if not showing and depth > 0:
        return
    label = '%s / %s "%s"' % (where, role, name)
    if role in CONTROLS:
        stripped = name.strip()
        if not stripped:
            faults.append(label + ": no name")
        elif HEX_COLOUR.match(stripped) or not WORDS.search(stripped):
            faults.append(label + ": a name of no words")
        elif stripped != name:
            faults.append(label + ": blanks around the name")
        interfaces = accessible.get_interfaces()
        value = ""
        if role == "combo box" and "Text" in interfaces:
            value = Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))
        if value and value.strip() == stripped and role == "combo box":
            faults.append(label + ": named by its value")
        if role in PRESSABLE and state_has(accessible, Atspi.StateType.ENABLED):
            names = []
            if "Action" in interfaces:
                names = [Atspi.Action.get_action_name(accessible, i).lower()
                         for i in range(Atspi.Action.get_n_actions(accessible))]
            if not any(n in ("press", "click", "activate", "jump") for n in names):
                faults.append(label + ": cannot be pressed (%s)" % ", ".join(names))
            if name in pressable:
                faults.append(label + ": the same name as " + pressable[name])
            pressable[name] = label
    try:
        count = accessible.get_child_count()
    except Exception:
        count = 0
    for i in range(min(count, 400)):
        walk(Atspi, accessible.get_child_at_index(i), where, faults, pressable, depth + 1)


def find(Atspi, accessible, role, name, depth=0, showing=None):
    """@return the first accessible of the role and name below accessible, or None;
    with a showing state, only among the accessibles that have it."""
    if accessible is None or depth > 64:
        return None
    if showing is not None and depth > 0 and not state_has(accessible, showing):
        return None
    if accessible.get_role_name() == role and accessible.get_name() == name:
        return accessible
    for i in range(min(accessible.get_child_count(), 400)):
        found = find(Atspi, accessible.get_child_at_index(i), role, name, depth + 1, showing)
        if found:
            return found
    return None


def main():
    tabulon = sys.argv[1]
    if not os.path.exists(BUS_LAUNCHER):
        skip("the AT-SPI bus launcher is not installed")
    with ProgramSession(tabulon, tools=("Xvfb", "xdotool", "dbus-daemon"), runtime_prefix="tabulon-a11y-",
                        variables={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}, start=False) as session:
        env = session.env
        start_buses(session)
        # The bindings find the buses through the environment when they are first used.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = env["DISPLAY"]
        Atspi = atspi_module()
        if Atspi is None:
            skip("Python's AT-SPI bindings are not installed")
        window = session.start()
        # The pointer rests away from the window, so that no popup shows by chance.
        run(["xdotool", "mousemove", "--sync", "1275", "795"], env)

        def application():
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_name() == "Tabulon":
                    return app
            return None

        def window_names():
            app = application()
            return [app.get_child_at_index(i).get_name() for i in range(app.get_child_count())] if app else None

        # The other windows are made a moment after the table is drawn.
        time.sleep(2)
        if not wait_for(lambda: window_names() == [WINDOW_TITLE], 20):
            fail("the tree should hold the main window alone, not %s" % window_names())
        print("only the main window is in the tree")

        faults = []
        main_window = application().get_child_at_index(0)
        walk(Atspi, main_window, WINDOW_TITLE, faults, {})
        for role, name in (("check box", "Voller Name"), ("check box", "Atommasse"), ("push button", "Einstellungen"),
                           ("push button", "Suche löschen"), ("link", "Wikipedia - Periodensystem")):
            if not find(Atspi, main_window, role, name):
                faults.append("%s: no %s \"%s\"" % (WINDOW_TITLE, role, name))

        wx, wy = session.geometry(window)[:2]
        run(["xdotool", "mousemove", "--sync", str(wx + SETTINGS_ICON[0]), str(wy + SETTINGS_ICON[1])], env)
        run(["xdotool", "click", "1"], env)
        if not wait_for(lambda: SETTINGS_TITLE in (window_names() or []), 15):
            fail("the settings dialog did not come into the tree: %s" % window_names())
        time.sleep(0.5)
        app = application()
        dialog = next(app.get_child_at_index(i) for i in range(app.get_child_count())
                      if app.get_child_at_index(i).get_name() == SETTINGS_TITLE)
        walk(Atspi, dialog, SETTINGS_TITLE, faults, {})
        for role, name in (("push button", "Einstellungen speichern"), ("push button", "Abbrechen"),
                           ("tree", "Bereiche der Einstellungen")):
            if not find(Atspi, dialog, role, name):
                faults.append("%s: no %s \"%s\"" % (SETTINGS_TITLE, role, name))
        # The tree has the keyboard: down to "Elemente" and "Farben", the pages with the most controls.
        for page, keys, expected in (("Elemente", ["Down", "Down"], ("push button", "Schriftart wählen")),
                                     ("Farben", ["Down"], ("link", "Benutzerdefinierte Farbe der Halogene"))):
            run(["xdotool", "key"] + keys, env)
            if not wait_for(lambda: find(Atspi, dialog, *expected, showing=Atspi.StateType.SHOWING), 5):
                faults.append("%s / %s: no %s \"%s\"" % (SETTINGS_TITLE, page, *expected))
            walk(Atspi, dialog, SETTINGS_TITLE + " / " + page, faults, {})
        if faults:
            fail("\n".join(faults))
        print("every control read has its name and role")

        run(["xdotool", "key", "Escape"], env)
        if not wait_for(lambda: window_names() == [WINDOW_TITLE], 10):
            fail("Escape did not close the settings dialog: %s" % window_names())
        print("Escape closed the settings dialog, and it left the tree")
        return 0


if __name__ == "__main__":
    sys.exit(main())
