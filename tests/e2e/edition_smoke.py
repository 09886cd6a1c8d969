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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import ProgramSession, fail, run, wait_for  # noqa: E402
from smoke import (SAVE_BUTTON, TABLE_BOTTOM_GAP, TABLE_RIGHT_GAP, TOOLBAR_HEIGHT, Screen, cell_rect,  # noqa: E402
                   click, open_settings, settings_closed)

OGANESSON = (18, 7)
# Places in the settings dialog, relative to it: the tree node "Ansicht" and
# the two items of the group "Elementdaten" on its page.
VIEW_NODE = (60, 100)
STANDARD_ITEM = (196, 32)
CURRENT_ITEM = (196, 49)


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

        # The pointer rests in an empty corner of the table, far from element 118.
        run(["xdotool", "mousemove", "--sync", str(wx + 5), str(wy + wh - 3)], env)
        if not wait_for(lambda: shown_cell() == expected["standard"], 10):
            fail("element 118 does not show Uuo at the start")

        def choose(item, edition):
            dx, dy = open_settings(env, wx, wy)
            for x, y in (VIEW_NODE, item, SAVE_BUTTON):
                click(env, dx + x, dy + y)
            if not settings_closed(env):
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
