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
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import ProgramSession, fail, run, skip_without_web_module, wait_for  # noqa: E402
from browser_smoke import ARTICLE, LOAD_SECONDS, ArticleServer  # noqa: E402

# The middle of the search box in the main window's toolbar.
SEARCH_BOX = (159, 13)
# From the search box: the clear button, the gear, the data sheet, print and
# picture buttons, the toolbar link, the colouring's choice, the table.
TABS_TO_TABLE = 8


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tabulon")
    args = parser.parse_args()

    skip_without_web_module(args.tabulon)

    with ArticleServer() as server, ProgramSession(args.tabulon, variables=server.link_servers) as session:
        env = session.env
        main_window = session.window
        session.focus()
        # The pointer goes away from the table, so that no popup comes up under it.
        run(["xdotool", "mousemove", "--window", main_window, str(SEARCH_BOX[0]), str(SEARCH_BOX[1])], env)
        run(["xdotool", "click", "1"], env)

        session.keys(*["Tab"] * TABS_TO_TABLE)
        session.keys(*["Down"] * 3)
        session.keys(*["Right"] * 7)
        session.keys("Return")
        if not wait_for(lambda: server.requested(ARTICLE), LOAD_SECONDS):
            fail("iron's article was never asked for; requests: %s" % server.requests)
        print("Tab, three times Down, seven times Right and Enter asked for %s" % (server.origin + ARTICLE))
        session.check_running()
        return 0


if __name__ == "__main__":
    sys.exit(main())
