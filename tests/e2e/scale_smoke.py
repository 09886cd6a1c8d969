#!/usr/bin/env python3
"""Starts the real tabulon executable on a virtual 1600 x 1000 screen at
200 % (QT_SCALE_FACTOR=2) and checks that the first window lies on the
screen whole, and that its table shows the very pixels the data tool draws
for that table size at that scale: drawn at the screen's resolution, not at
100 % and enlarged.

    scale_smoke.py TABULON TABULON_DATA

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import ProgramSession, fail, run, wait_for  # noqa: E402
from smoke import HYDROGEN, IRON, TABLE_BOTTOM_GAP, TABLE_RIGHT_GAP, TOOLBAR_HEIGHT, Screen, cell_rect  # noqa: E402

SCREEN = (1600, 1000)
SCALE = 2


def rendered(tool, width, height, folder):
    """@return the data tool's picture of the table at the scale as a Screen-like pixel source."""
    png = os.path.join(folder, "table.png")
    result = subprocess.run([tool, "render", str(width), str(height), png, "--scale", str(SCALE)],
                            capture_output=True, text=True, timeout=30,
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if result.returncode != 0:
        fail("the data tool did not render the table: " + result.stderr)
    ppm = subprocess.run(["convert", png, "-depth", "8", "ppm:-"], capture_output=True, timeout=20).stdout
    header, pixels = ppm.split(b"\n", 3)[1], ppm.split(b"\n", 3)[3]
    picture_width = int(header.split()[0])
    return lambda x, y: tuple(pixels[(y * picture_width + x) * 3:(y * picture_width + x) * 3 + 3])


def main():
    tabulon, tool = sys.argv[1], sys.argv[2]
    with ProgramSession(tabulon, tools=("Xvfb", "xdotool", "import", "convert"), screen=SCREEN,
                        variables={"QT_SCALE_FACTOR": str(SCALE)}) as session:
        env = session.env
        wx, wy, ww, wh = session.geometry()
        if wx < 0 or wy < 0 or wx + ww > SCREEN[0] or wy + wh > SCREEN[1]:
            fail("the window is %dx%d at %d,%d on a %dx%d screen" % (ww, wh, wx, wy, *SCREEN))
        print("the window is %dx%d at %d,%d, on the screen" % (ww, wh, wx, wy))

        # In logical pixels, as the window lays out its table.
        tw = ww // SCALE - TABLE_RIGHT_GAP
        th = wh // SCALE - TOOLBAR_HEIGHT - TABLE_BOTTOM_GAP
        expected = rendered(tool, tw, th, session.runtime)
        run(["xdotool", "mousemove", "--sync", str(wx + 4), str(wy + wh - 2)], env)

        def differing(cell):
            screen = Screen(env)
            left, top, right, bottom = (SCALE * v for v in cell_rect(tw, th, *cell, False))
            return sum(screen.pixel(wx + x, wy + SCALE * TOOLBAR_HEIGHT + y) != expected(x, y)
                       for y in range(top, bottom) for x in range(left, right))

        for name, cell in (("hydrogen", HYDROGEN), ("iron", IRON)):
            if wait_for(lambda: differing(cell) == 0, 10) is not True:
                fail("%s's cell differs from the data tool's picture at %d00 %% in %d pixels"
                     % (name, SCALE, differing(cell)))
        print("the cells show the data tool's pixels at %d00 %%" % SCALE)
        session.check_running()
        return 0


if __name__ == "__main__":
    sys.exit(main())
