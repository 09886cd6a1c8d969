#!/usr/bin/env python3
"""Starts the real tabulon executable on a virtual X display and checks what
a user sees: the main window with the table, the names going when "Voller
Name" is unticked, the details popup after the pointer rests on an element,
the group captions chosen in the settings, and those settings kept for the
next start.

    smoke.py TABULON [--screenshot FILE]

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
"""
import argparse
import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import (SCREEN, ProgramSession, fail, geometry_of, run, visible_window,  # noqa: E402
                             wait_for)

TOOLBAR_HEIGHT = 25
# The table leaves 8 pixels on the right and 1 at the bottom of the window.
TABLE_RIGHT_GAP = 8
TABLE_BOTTOM_GAP = 1
COLUMNS, ROWS = 19, 10
# Grid places (column, row) of a few elements, and the colours of their cells.
HYDROGEN = (1, 1)
IRON = (8, 4)
CARBON = (14, 2)
NEODYMIUM = (6, 8)
NONMETAL_GREEN = (50, 205, 50)
LANTHANIDE_PLUM = (221, 160, 221)
TRANSITION_RED = (240, 128, 128)
POPUP_COLOUR = (234, 255, 255)
# The settings icon in the toolbar, and places in the settings dialog, all
# relative to their window: the tree node "Beschriftung", the CAS item of the
# group captions on its page, and the button "Einstellungen speichern".
SETTINGS_ICON = (421, 13)
SETTINGS_TITLE = "Einstellungen"
SETTINGS_SIZE = (579, 358)
CAPTIONS_NODE = (60, 28)
CAS_CAPTIONS_ITEM = (196, 58)
SAVE_BUTTON = (359, 338)
# The tree node "Verschiedene Optionen" and its check box "Einstellungen dauerhaft speichern".
MISC_NODE = (60, 118)
PERSIST_BOX = (166, 165)
# The toolbar's check box "Voller Name" and its label.
FULL_NAME_BOX = (258, 12)
FULL_NAME_LABEL = (295, 12)


def float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def cell_rect(width, height, column, row, series):
    """The table's cell geometry: single-precision cell sizes, rounded edges."""
    cw = float32(width / COLUMNS)
    ch = float32(height / ROWS)
    left = round(column * cw)
    top = round((row - 0.5) * ch)
    if series:
        top += round(ch / 3)
    return left, top, round(left + cw), round(top + ch)


def click(env, x, y):
    run(["xdotool", "mousemove", "--sync", str(x), str(y)], env)
    run(["xdotool", "click", "1"], env)
    time.sleep(0.3)


def open_settings(env, wx, wy):
    """Clicks the settings icon of the main window at wx, wy; fails the test
    unless the settings dialog opens at its size.
    @return the dialog's position on the screen."""
    click(env, wx + SETTINGS_ICON[0], wy + SETTINGS_ICON[1])
    try:
        dialog = run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % SETTINGS_TITLE],
                     env, timeout=10).stdout.split()[0]
    except subprocess.TimeoutExpired:
        fail("the settings icon did not open the settings")
    dx, dy, dw, dh = geometry_of(dialog, env)
    if (dw, dh) != SETTINGS_SIZE:
        fail("the settings dialog is %dx%d, not %dx%d" % (dw, dh, *SETTINGS_SIZE))
    time.sleep(0.5)
    return dx, dy


def settings_closed(env):
    return wait_for(lambda: not visible_window(SETTINGS_TITLE, env), 5)


class Screen:
    """A screenshot of the whole virtual screen as RGB rows."""

    def __init__(self, env):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env, capture_output=True,
                              timeout=20).stdout
        # P6 header: magic, width, height, maximum, each followed by white space.
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tabulon")
    parser.add_argument("--screenshot", help="also save a picture of the main window with a popup there")
    args = parser.parse_args()

    with ProgramSession(args.tabulon, tools=("Xvfb", "xdotool", "import")) as session:
        env = session.env
        config_file = os.path.join(env["XDG_CONFIG_HOME"], "Tabulon", "Tabulon.conf")
        wx, wy, ww, wh = session.geometry()
        if (ww, wh) != (934, 570):
            fail("the window is %dx%d, not 934x570" % (ww, wh))
        tw, th = ww - TABLE_RIGHT_GAP, wh - TOOLBAR_HEIGHT - TABLE_BOTTOM_GAP

        def on_screen(column, row, series=False, where="interior"):
            left, top, right, bottom = cell_rect(tw, th, column, row, series)
            if where == "centre":
                x, y = (left + right) // 2, (top + bottom) // 2
            else:
                # Low in the cell, right of the texts, inside the frame.
                x, y = right - 8, bottom - 5
            return wx + x, wy + TOOLBAR_HEIGHT + y

        samples = [("hydrogen", on_screen(*HYDROGEN), NONMETAL_GREEN),
                   ("iron", on_screen(*IRON), TRANSITION_RED),
                   ("neodymium", on_screen(*NEODYMIUM, series=True), LANTHANIDE_PLUM)]

        def table_shown():
            screen = Screen(env)
            return all(screen.pixel(*at) == colour for _, at, colour in samples) and screen

        screen = wait_for(table_shown, 10)
        if not screen:
            screen = Screen(env)
            for name, at, colour in samples:
                print("%s at %s: %s, expected %s" % (name, at, screen.pixel(*at), colour), file=sys.stderr)
            fail("the window does not show the table")
        print("the table is shown")

        # The third text line of iron's cell holds the mass while the names
        # are shown; without names the mass moves up into the name's line.
        iron = cell_rect(tw, th, *IRON, False)

        def third_line_inked(screen):
            return sum(1 for y in range(iron[1] + 32, iron[1] + 42) for x in range(iron[0] + 6, iron[2] - 8)
                       if screen.pixel(wx + x, wy + TOOLBAR_HEIGHT + y) != TRANSITION_RED)

        if not third_line_inked(Screen(env)):
            fail("iron's cell shows no third line with the names on")
        click(env, wx + FULL_NAME_BOX[0], wy + FULL_NAME_BOX[1])
        if not wait_for(lambda: third_line_inked(Screen(env)) == 0, 5):
            fail("unticking \"Voller Name\" did not take the names out of the cells")
        print("unticking \"Voller Name\" took the names away")
        click(env, wx + FULL_NAME_LABEL[0], wy + FULL_NAME_LABEL[1])
        if not wait_for(lambda: third_line_inked(Screen(env)), 5):
            fail("a click on \"Voller Name\" did not bring the names back")
        print("a click on its label brought them back")

        def popup_window():
            ids = run(["xdotool", "search", "--onlyvisible", "--name", "^Details$"], env).stdout.split()
            return ids[0] if ids else None

        def popup_geometry(popup):
            found = dict(line.split("=") for line in
                         run(["xdotool", "getwindowgeometry", "--shell", popup], env).stdout.split())
            return int(found["X"]), int(found["Y"]), int(found["WIDTH"]), int(found["HEIGHT"])

        # The pointer starts wherever the display put it, maybe over an
        # element; moving it to an empty corner of the table hides any popup.
        away = (wx + 5, wy + wh - 3)
        run(["xdotool", "mousemove", "--sync", str(away[0]), str(away[1])], env)
        if not wait_for(lambda: not popup_window(), 3):
            fail("a popup stayed while the pointer was over no element")

        # Rest the pointer on iron: after two ticks of the hover timer the popup shows.
        ix, iy = on_screen(*IRON, where="centre")
        run(["xdotool", "mousemove", "--sync", str(ix - 10), str(iy - 10)], env)
        run(["xdotool", "mousemove", "--sync", str(ix), str(iy)], env)
        popup = wait_for(popup_window, 5)
        if not popup:
            fail("no popup appeared over iron")
        px, py, pw, ph = popup_geometry(popup)
        # Right of the pointer; below it where it fits, else above it, else
        # (taller than the room on either side) at the screen's top.
        if iy + 2 + ph < SCREEN[1]:
            expected_y = iy + 2
        else:
            expected_y = max(0, iy - ph - 2)
        if (px, py) != (ix + 2, expected_y):
            fail("the popup is at %d,%d (height %d), not at %d,%d beside the pointer at %d,%d"
                 % (px, py, ph, ix + 2, expected_y, ix, iy))
        if py < 0 or py + ph > SCREEN[1]:
            fail("the popup at %d,%d (height %d) reaches off the screen" % (px, py, ph))
        screen = Screen(env)
        inside = screen.pixel(px + 4, py + ph - 4)
        if inside != POPUP_COLOUR:
            fail("the popup shows %s instead of its colour %s" % (inside, POPUP_COLOUR))
        print("the popup appeared beside the pointer")

        # It follows the pointer to another element, and goes away over an empty place.
        hx, hy = on_screen(*HYDROGEN, where="centre")
        run(["xdotool", "mousemove", "--sync", str(hx), str(hy)], env)

        def popup_at_hydrogen():
            popup = popup_window()
            return popup and popup_geometry(popup)[:2] == (hx + 2, hy + 2)

        if not wait_for(popup_at_hydrogen, 5):
            fail("the popup did not follow the pointer to hydrogen")
        run(["xdotool", "mousemove", "--sync", str(away[0]), str(away[1])], env)
        if not wait_for(lambda: not popup_window(), 3):
            fail("the popup did not go away when the pointer left the elements")
        print("the popup followed the pointer and went away")

        if args.screenshot:
            # The picture shows the window with the popup of carbon over it.
            cx, cy = on_screen(*CARBON, where="centre")
            run(["xdotool", "mousemove", "--sync", str(cx - 10), str(cy - 10)], env)
            run(["xdotool", "mousemove", "--sync", str(cx), str(cy)], env)
            if not wait_for(popup_window, 5):
                fail("no popup appeared over carbon")
            time.sleep(0.5)
            subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (ww, wh, wx, wy), "+repage",
                            args.screenshot], env=env, check=True, timeout=20)
            print("screenshot saved to " + args.screenshot)

        # The settings: choosing the CAS captions and confirming changes the
        # captions above the columns, and nothing else of the table.
        # (A move with --sync to where the pointer already is would wait forever.)
        run(["xdotool", "mousemove", "--sync", str(away[0] + 4), str(away[1])], env)
        if not wait_for(lambda: not popup_window(), 3):
            fail("the popup did not go away before the settings were opened")
        band_bottom = cell_rect(tw, th, *HYDROGEN, False)[1]

        def caption_band(screen):
            return [screen.pixel(wx + x, wy + TOOLBAR_HEIGHT + y) for y in range(band_bottom) for x in range(tw)]

        band_before = caption_band(Screen(env))

        dx, dy = open_settings(env, wx, wy)
        for x, y in (CAPTIONS_NODE, CAS_CAPTIONS_ITEM, SAVE_BUTTON):
            click(env, dx + x, dy + y)
        if not settings_closed(env):
            fail("the settings dialog did not close on \"Einstellungen speichern\"")
        # The pointer rests where the dialog's button was, over the table; the
        # popup that opens there may reach over the captions, so it is moved away.
        run(["xdotool", "mousemove", "--sync", str(away[0]), str(away[1])], env)
        if not wait_for(lambda: not popup_window(), 3):
            fail("a popup stayed after the settings while the pointer was over no element")
        screen = wait_for(lambda: (lambda s: caption_band(s) != band_before and s)(Screen(env)), 5)
        if not screen:
            fail("the group captions did not change after choosing the CAS captions")
        # Other captions, not none: the band still holds text.
        band_background = band_before[0]
        if sum(1 for pixel in caption_band(screen) if pixel != band_background) < 100:
            fail("the group captions went away instead of showing the CAS captions")
        for name, at, colour in samples:
            if screen.pixel(*at) != colour:
                fail("after the settings, %s shows %s instead of %s" % (name, screen.pixel(*at), colour))
        print("the settings switched the group captions to CAS")

        session.check_running()

        # Kept settings: "Einstellungen dauerhaft speichern" writes the
        # configuration, and the next start shows the CAS captions at once.
        if os.path.exists(config_file):
            fail("settings were kept before anyone asked for it")
        cas_band = caption_band(screen)
        dx, dy = open_settings(env, wx, wy)
        for x, y in (MISC_NODE, PERSIST_BOX, SAVE_BUTTON):
            click(env, dx + x, dy + y)
        if not settings_closed(env):
            fail("the settings dialog did not close after ticking \"Einstellungen dauerhaft speichern\"")
        if not wait_for(lambda: os.path.exists(config_file), 5):
            fail("no configuration file was written to " + config_file)
        with open(config_file, encoding="utf-8") as kept:
            text = kept.read()
        for line in ("GroupNames=1", "Persist=true"):
            if line not in text.splitlines():
                fail("the configuration file lacks %s:\n%s" % (line, text))
        session.restart()
        if not wait_for(table_shown, 10):
            fail("after the restart the window does not show the table")
        # The pointer rests where the dialog's button was, over the table; the
        # popup that opens there may reach over the captions, so it is moved away.
        run(["xdotool", "mousemove", "--sync", str(away[0]), str(away[1])], env)
        if not wait_for(lambda: not popup_window(), 3):
            fail("after the restart a popup stayed while the pointer was over no element")
        if not wait_for(lambda: caption_band(Screen(env)) == cas_band, 5):
            fail("after the restart the kept CAS captions are not shown")
        print("the kept settings survived a restart")
        session.check_running()
        return 0


if __name__ == "__main__":
    sys.exit(main())
