#!/usr/bin/env python3
"""Starts the real tabulon executable on a virtual X display, switches the
element data to the current edition in the settings and back, and checks the
cell of element 118 each time against the same table rendered by the data
tool: "Og" after the switch, "Uuo" again after switching back.

    edition_smoke.py TABULON TABULON_DATA

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import ProgramSession, fail, run, wait_for  # noqa: E402
from smoke import (SETTINGS_ICON, SETTINGS_SIZE, SETTINGS_TITLE, TABLE_BOTTOM_GAP, TABLE_RIGHT_GAP,  # noqa: E402
                   TOOLBAR_HEIGHT, Screen, cell_rect)

OGANESSON = (18, 7)
# Places in the settings dialog, relative to it: the tree node "Ansicht",
# the two items of the group "Elementdaten" on its page, and the button
# "Einstellungen speichern".
VIEW_NODE = (60, 100)
STANDARD_ITEM = (196, 32)
CURRENT_ITEM = (196, 49)
SAVE_BUTTON = (359, 338)


def rendered_cell(tool, width, height, edition, rect, folder):
    """@return the pixels of the cell in the data tool's picture of the table, row by row."""
    png = os.path.join(folder, edition + ".png")
    result = subprocess.run([tool, "render", str(width), str(height), png, "--edition", edition],
                            capture_output=True, text=True, timeout=30,
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if result.returncode != 0:
        fail("the data tool did not render the %s edition: %s" % (edition, result.stderr))
    left, top, right, bottom = rect
    ppm = subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top),
                          "+repage", "-depth", "8", "ppm:-"], capture_output=True, timeout=20).stdout
    # The header is "P6\nW H\n255\n".
    pixels = ppm.split(b"\n", 3)[3]
    return [tuple(pixels[i:i + 3]) for i in range(0, len(pixels), 3)]


def main():
    tabulon, tool = sys.argv[1], sys.argv[2]
    with ProgramSession(tabulon, tools=("Xvfb", "xdotool", "import", "convert")) as session:
        env = session.env
        wx, wy, ww, wh = session.geometry()
        tw, th = ww - TABLE_RIGHT_GAP, wh - TOOLBAR_HEIGHT - TABLE_BOTTOM_GAP
        cell = cell_rect(tw, th, *OGANESSON, False)
        expected = {edition: rendered_cell(tool, tw, th, edition, cell, session.runtime)
                    for edition in ("standard", "current")}
        if expected["standard"] == expected["current"]:
            fail("the data tool draws element 118 alike in both editions")

        def shown_cell():
            screen = Screen(env)
            left, top, right, bottom = cell
            return [screen.pixel(wx + x, wy + TOOLBAR_HEIGHT + y) for y in range(top, bottom)
                    for x in range(left, right)]

        def click(x, y):
            run(["xdotool", "mousemove", "--sync", str(x), str(y)], env)
            run(["xdotool", "click", "1"], env)
            time.sleep(0.3)

        # The pointer rests in an empty corner of the table, far from element 118.
        run(["xdotool", "mousemove", "--sync", str(wx + 5), str(wy + wh - 3)], env)
        if not wait_for(lambda: shown_cell() == expected["standard"], 10):
            fail("element 118 does not show Uuo at the start")

        def choose(item, edition):
            click(wx + SETTINGS_ICON[0], wy + SETTINGS_ICON[1])
            try:
                dialog = run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % SETTINGS_TITLE],
                             env, timeout=10).stdout.split()[0]
            except subprocess.TimeoutExpired:
                fail("the settings icon did not open the settings")
            dg = dict(line.split("=") for line in
                      run(["xdotool", "getwindowgeometry", "--shell", dialog], env).stdout.split())
            dx, dy = int(dg["X"]), int(dg["Y"])
            if (int(dg["WIDTH"]), int(dg["HEIGHT"])) != SETTINGS_SIZE:
                fail("the settings dialog is %sx%s, not %dx%d" % (dg["WIDTH"], dg["HEIGHT"], *SETTINGS_SIZE))
            time.sleep(0.5)
            for x, y in (VIEW_NODE, item, SAVE_BUTTON):
                click(dx + x, dy + y)
            if not wait_for(lambda: not run(["xdotool", "search", "--onlyvisible", "--name",
                                             "^%s$" % SETTINGS_TITLE], env).stdout.split(), 5):
                fail("the settings dialog did not close on \"Einstellungen speichern\"")
            run(["xdotool", "mousemove", "--sync", str(wx + 5), str(wy + wh - 3)], env)
            if not wait_for(lambda: shown_cell() == expected[edition], 5):
                fail("element 118 does not show the %s edition after confirming" % edition)

        choose(CURRENT_ITEM, "current")
        print("element 118 shows Og with the current edition")
        choose(STANDARD_ITEM, "standard")
        print("element 118 shows Uuo again with the edition of 2009")

        session.check_running()
        return 0


if __name__ == "__main__":
    sys.exit(main())
