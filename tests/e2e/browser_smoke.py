#!/usr/bin/env python3
"""Starts the real tabulon executable on a virtual X display with both link
servers pointing to a web server of this script on 127.0.0.1, clicks iron's
cell and checks that the browser window opens centred on the main window,
shows the served article, and closes again; then opens iron's video page
through the details popup's "Video (online)" link the same way.

    browser_smoke.py TABULON [--screenshot FILE]

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing, or
when the program was built without its web engine module.
"""
import argparse
import http.server
import os
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import (WINDOW_TITLE, ProgramSession, fail, geometry_of, run,  # noqa: E402
                             skip_without_web_module, visible_window, wait_for)
from smoke import IRON, TABLE_BOTTOM_GAP, TABLE_RIGHT_GAP, TOOLBAR_HEIGHT, Screen, cell_rect  # noqa: E402

BROWSER_TITLE = "Details - powered by Wikipedia / The University of Nottingham :D"
BROWSER_SIZE = (904, 495)
ARTICLE = "/wiki/Eisen"
VIDEO = "/videos/026.htm"
# "Video (online)" in the popup: its left edge, and its top above the bottom.
VIDEO_LINK_LEFT = 128
LINKS_ABOVE_BOTTOM = 21
# The served page is one colour, so that a pixel shows whether it is on screen.
PAGE_COLOUR = (0x12, 0x56, 0x9A)
PAGE = ("<!DOCTYPE html><html><head><meta charset='utf-8'><title>Eisen</title></head>"
        "<body style='margin:0;background:#12569a'><p style='color:#12569a'>Eisen</p></body></html>").encode()
# Loading starts the web engine, which takes a while on a machine without a GPU.
LOAD_SECONDS = 60


class ArticleServer(http.server.ThreadingHTTPServer):
    """Serves the article and remembers every request target, from a thread
    of its own while the with block that holds it runs."""

    def __init__(self):
        self.requests = []
        self.lock = threading.Lock()
        super().__init__(("127.0.0.1", 0), ArticleHandler)

    def requested(self, target):
        with self.lock:
            return target in self.requests

    @property
    def origin(self):
        return "http://127.0.0.1:%d" % self.server_address[1]

    @property
    def link_servers(self):
        """@return the program's environment variables that point both its link servers here."""
        return {"TABULON_WIKIPEDIA_SERVER": self.origin, "TABULON_VIDEO_SERVER": self.origin}

    def __enter__(self):
        threading.Thread(target=self.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc):
        self.shutdown()
        return super().__exit__(*exc)


class ArticleHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with self.server.lock:
            self.server.requests.append(self.path)
        found = self.path in (ARTICLE, VIDEO)
        body = PAGE if found else b"<html><body>Not found</body></html>"
        self.send_response(200 if found else 404)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def iron_centre(main_geometry):
    """@return the screen position of the middle of iron's cell in the main window."""
    wx, wy, ww, wh = main_geometry
    left, top, right, bottom = cell_rect(ww - TABLE_RIGHT_GAP, wh - TOOLBAR_HEIGHT - TABLE_BOTTOM_GAP, *IRON, False)
    return wx + (left + right) // 2, wy + TOOLBAR_HEIGHT + (top + bottom) // 2


def click_at_once(env, x, y):
    # Two steps, as the table takes moves of more than 4 pixels only; the
    # click follows at once, before the popup comes.
    run(["xdotool", "mousemove", "--sync", str(x - 10), str(y - 10)], env)
    run(["xdotool", "mousemove", "--sync", str(x), str(y)], env)
    run(["xdotool", "click", "1"], env)


def check_browser_window(env, main_geometry, screenshot):
    """Checks that the browser window shows the served page centred on the
    main window, and closes it."""
    wx, wy, ww, wh = main_geometry
    browser = wait_for(lambda: visible_window(BROWSER_TITLE, env), 10)
    if not browser:
        fail("no browser window appeared")
    bx, by, bw, bh = geometry_of(browser, env)
    if (bw, bh) != BROWSER_SIZE:
        fail("the browser window is %dx%d, not %dx%d" % ((bw, bh) + BROWSER_SIZE))
    main_centre = (wx + ww // 2, wy + wh // 2)
    browser_centre = (bx + bw // 2, by + bh // 2)
    if abs(main_centre[0] - browser_centre[0]) > 2 or abs(main_centre[1] - browser_centre[1]) > 2:
        fail("the browser window is centred at %s, the main window at %s" % (browser_centre, main_centre))

    def page_shown():
        screen = Screen(env)
        return screen.pixel(bx + bw // 2, by + bh // 2) == PAGE_COLOUR and screen

    if not wait_for(page_shown, LOAD_SECONDS):
        fail("the browser window does not show the page: %s instead of %s at its centre"
             % (Screen(env).pixel(bx + bw // 2, by + bh // 2), PAGE_COLOUR))
    print("the browser window shows the page")
    if screenshot:
        subprocess.run(["import", "-window", browser, screenshot], env=env, check=True, timeout=20)
        print("screenshot saved to " + screenshot)

    # Escape closes the window (there is no window manager to give it the
    # focus, so the script does); it is only hidden and the program goes on.
    run(["xdotool", "windowfocus", "--sync", browser], env)
    run(["xdotool", "key", "Escape"], env)
    if not wait_for(lambda: not visible_window(BROWSER_TITLE, env), 10):
        fail("the browser window did not close on Escape")
    print("the browser window closed")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tabulon")
    parser.add_argument("--screenshot", help="also save a picture of the browser window there")
    args = parser.parse_args()

    skip_without_web_module(args.tabulon)

    with ArticleServer() as server, ProgramSession(args.tabulon, tools=("Xvfb", "xdotool", "import"),
                                                   variables=server.link_servers) as session:
        env = session.env
        wx, wy, ww, wh = session.geometry()
        ix, iy = iron_centre((wx, wy, ww, wh))
        click_at_once(env, ix, iy)

        if not wait_for(lambda: server.requested(ARTICLE), LOAD_SECONDS):
            fail("the article was never asked for; requests: %s" % server.requests)
        print("the article was asked for at %s" % (server.origin + ARTICLE))
        check_browser_window(env, (wx, wy, ww, wh), args.screenshot)

        # Rest the pointer on iron until the popup shows, then click its video link.
        run(["xdotool", "mousemove", "--sync", str(ix - 10), str(iy - 10)], env)
        run(["xdotool", "mousemove", "--sync", str(ix), str(iy)], env)
        popup = wait_for(lambda: visible_window("Details", env), 10)
        if not popup:
            fail("no popup appeared over iron")
        px, py, pw, ph = geometry_of(popup, env)
        run(["xdotool", "mousemove", "--sync", str(px + VIDEO_LINK_LEFT + 10),
             str(py + ph - LINKS_ABOVE_BOTTOM + 6)], env)
        run(["xdotool", "click", "1"], env)
        if not wait_for(lambda: server.requested(VIDEO), LOAD_SECONDS):
            fail("the video page was never asked for; requests: %s" % server.requests)
        print("the video page was asked for at %s" % (server.origin + VIDEO))
        if visible_window("Details", env):
            fail("the popup stayed open behind the browser window")
        check_browser_window(env, (wx, wy, ww, wh), None)

        session.check_running()
        if not visible_window(WINDOW_TITLE, env):
            fail("the main window is gone")
        return 0


if __name__ == "__main__":
    sys.exit(main())
