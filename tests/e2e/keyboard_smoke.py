#!/usr/bin/env python3
"""Starts the real tabulon executable on a virtual X display with its article
server on 127.0.0.1 and walks the table with the keyboard alone: from the
search box Tab goes through the toolbar into the table, the arrow keys walk
from hydrogen to iron, and Enter asks the server for iron's article.

    keyboard_smoke.py TABULON

Exits 77 (skipped) when Xvfb or xdotool is missing, or when the program was
built without its web engine module.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_smoke import ARTICLE, LOAD_SECONDS, ArticleServer, visible_window  # noqa: E402
from smoke import WINDOW_TITLE, fail, program_env, run, start_display, stop_program, wait_for  # noqa: E402

# The middle of the search box in the main window's toolbar.
SEARCH_BOX = (159, 13)
# From the search box: the clear button, the gear, the data sheet, print and
# picture buttons, the toolbar link, the colouring's choice, the table.
TABS_TO_TABLE = 8


def keys(env, *names):
    run(["xdotool", "key", "--delay", "30"] + list(names), env)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tabulon")
    args = parser.parse_args()

    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print("skipped: %s is not installed" % tool)
            return 77
    if not any(name.startswith("libtabulon_web") for name in os.listdir(os.path.dirname(args.tabulon))):
        print("skipped: the program was built without its web engine module")
        return 77

    server = ArticleServer()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    display = start_display()
    runtime = tempfile.mkdtemp(prefix="tabulon-e2e-")
    env = program_env(display, runtime, TABULON_WIKIPEDIA_SERVER=server.origin, TABULON_VIDEO_SERVER=server.origin)
    program = None
    try:
        program = subprocess.Popen([args.tabulon], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   text=True)
        main_window = wait_for(lambda: visible_window(WINDOW_TITLE, env), 30)
        if not main_window:
            if program.poll() is not None:
                fail("tabulon ended before its window appeared: " + program.stdout.read())
            fail("the main window did not appear")
        # Without a window manager nobody gives the window the keyboard; the
        # script does, and puts the pointer away from the table, so that no
        # popup comes up under it.
        run(["xdotool", "windowfocus", "--sync", main_window], env)
        run(["xdotool", "mousemove", "--window", main_window, str(SEARCH_BOX[0]), str(SEARCH_BOX[1])], env)
        run(["xdotool", "click", "1"], env)

        keys(env, *["Tab"] * TABS_TO_TABLE)
        keys(env, *["Down"] * 3)
        keys(env, *["Right"] * 7)
        keys(env, "Return")
        if not wait_for(lambda: server.requested(ARTICLE), LOAD_SECONDS):
            fail("iron's article was never asked for; requests: %s" % server.requests)
        print("Tab, three times Down, seven times Right and Enter asked for %s" % (server.origin + ARTICLE))
        if program.poll() is not None:
            fail("tabulon ended early: " + program.stdout.read())
        return 0
    finally:
        stop_program(program)
        display.stop()
        server.shutdown()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
