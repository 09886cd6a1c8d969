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
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import ProgramSession, fail, run, visible_window, wait_for  # noqa: E402

SHEET_TITLE = "Datentabelle"
# In the sheet, from the sort choice: descending, the columns, copy, CSV, chart, the rows.
TABS_TO_ROWS = 6
KEY_DELAY_MS = 40


def clipboard(env):
    result = run(["xclip", "-selection", "clipboard", "-o"], env)
    return result.stdout if result.returncode == 0 else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tabulon")
    parser.add_argument("--screenshot", help="also save a picture of the sorted data sheet")
    args = parser.parse_args()

    with ProgramSession(args.tabulon, tools=("Xvfb", "xdotool", "xclip"), key_delay_ms=KEY_DELAY_MS) as session:
        env = session.env
        session.focus()
        session.keys("ctrl+t")
        sheet = wait_for(lambda: visible_window(SHEET_TITLE, env), 10)
        if not sheet:
            fail("Ctrl+T showed no data sheet")
        session.focus(sheet)
        # The filter box has the keyboard first; the sort choice follows it.
        session.keys("Tab")
        run(["xdotool", "type", "--delay", str(KEY_DELAY_MS), "Dichte"], env)
        session.keys(*["Tab"] * TABS_TO_ROWS)
        session.keys("ctrl+Home", "space", "ctrl+c")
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
        session.check_running()
        return 0


if __name__ == "__main__":
    sys.exit(main())
