#!/usr/bin/env python3
"""Starts the real tabulon executable on a virtual X display and uses the data
sheet as a teacher would with the keyboard: Ctrl+T opens it, the sort choice
set to density by typing, Ctrl+Home and Space select the first row, and
Ctrl+C puts that row with its headings on the clipboard as tab-separated text.

    datasheet_smoke.py TABULON [--screenshot FILE]

Exits 77 (skipped) when Xvfb, xdotool or xclip is missing.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_smoke import visible_window  # noqa: E402
from smoke import WINDOW_TITLE, fail, program_env, run, start_display, stop_program, wait_for  # noqa: E402

SHEET_TITLE = "Datentabelle"
# In the sheet, from the sort choice: descending, the columns, copy, CSV, chart, the rows.
TABS_TO_ROWS = 6


def keys(env, *names):
    run(["xdotool", "key", "--delay", "40"] + list(names), env)


def clipboard(env):
    result = run(["xclip", "-selection", "clipboard", "-o"], env)
    return result.stdout if result.returncode == 0 else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tabulon")
    parser.add_argument("--screenshot", help="also save a picture of the sorted data sheet")
    args = parser.parse_args()

    for tool in ("Xvfb", "xdotool", "xclip"):
        if not shutil.which(tool):
            print("skipped: %s is not installed" % tool)
            return 77

    display = start_display()
    runtime = tempfile.mkdtemp(prefix="tabulon-e2e-")
    env = program_env(display, runtime)
    program = None
    try:
        program = subprocess.Popen([args.tabulon], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   text=True)
        main_window = wait_for(lambda: visible_window(WINDOW_TITLE, env), 30)
        if not main_window:
            if program.poll() is not None:
                fail("tabulon ended before its window appeared: " + program.stdout.read())
            fail("the main window did not appear")
        run(["xdotool", "windowfocus", "--sync", main_window], env)
        keys(env, "ctrl+t")
        sheet = wait_for(lambda: visible_window(SHEET_TITLE, env), 10)
        if not sheet:
            fail("Ctrl+T showed no data sheet")
        # Without a window manager nobody gives the new window the keyboard.
        run(["xdotool", "windowfocus", "--sync", sheet], env)
        # The filter box has the keyboard first; the sort choice follows it.
        keys(env, "Tab")
        run(["xdotool", "type", "--delay", "40", "Dichte"], env)
        keys(env, *["Tab"] * TABS_TO_ROWS)
        keys(env, "ctrl+Home", "space", "ctrl+c")
        copied = wait_for(lambda: clipboard(env), 5)
        lines = copied.split("\n")
        if len(lines) != 3 or lines[2] != "":
            fail("the copy is not a heading and one row: %r" % copied)
        headings = lines[0].split("\t")
        row = lines[1].split("\t")
        if headings[:3] != ["Ordnungszahl", "Symbol", "Name"] or "Dichte (g/cm³)" not in headings:
            fail("unexpected headings: %r" % headings)
        if len(row) != len(headings):
            fail("the row has %d values for %d headings: %r" % (len(row), len(headings), row))
        if row[:3] != ["1", "H", "Wasserstoff"] or row[headings.index("Dichte (g/cm³)")] != "0,00008994":
            fail("sorted by density, the first row is not hydrogen's: %r" % row)
        print("sorted by density, the first row copied: %s" % lines[1].replace("\t", " | "))
        if args.screenshot:
            run(["import", "-window", sheet, args.screenshot], env, timeout=20)
        if program.poll() is not None:
            fail("tabulon ended early: " + program.stdout.read())
        return 0
    finally:
        stop_program(program)
        display.stop()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
