#!/usr/bin/env python3
"""Starts the real tabulon executable on a virtual X display, which offers no
direct rendering, clicks iron's cell and checks that the article shows in the
browser window while the process has mapped no OpenGL driver (Mesa's drivers
and their compiler, the vendor libraries behind GLVND's dispatch) and no
OpenGL integration of Qt's X11 platform: where OpenGL could only draw in
software, the web engine draws without it.

    opengl_smoke.py TABULON

Exits 77 (skipped) when Xvfb or xdotool is missing, when the program was
built without its web engine module, or when the environment chooses an
OpenGL integration for Qt itself.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import ProgramSession, fail, skip, skip_without_web_module, visible_window, wait_for  # noqa: E402
from browser_smoke import (ARTICLE, BROWSER_TITLE, LOAD_SECONDS, PAGE_COLOUR, ArticleServer,  # noqa: E402
                           click_at_once, iron_centre)
from smoke import Screen  # noqa: E402

DRIVER_MARKS = ("_dri.so", "/dri/", "libLLVM", "libGLX_", "libEGL_", "libgallium", "xcbglintegrations")


def mapped_drivers(pid):
    found = set()
    with open("/proc/%d/maps" % pid) as maps:
        for line in maps:
            fields = line.split()
            if len(fields) >= 6 and any(mark in fields[-1] for mark in DRIVER_MARKS):
                found.add(os.path.basename(fields[-1]))
    return sorted(found)


def main():
    tabulon = sys.argv[1]
    skip_without_web_module(tabulon)
    if os.environ.get("QT_XCB_GL_INTEGRATION"):
        skip("the environment chooses Qt's OpenGL integration")

    with ArticleServer() as server, ProgramSession(tabulon, variables=server.link_servers) as session:
        env = session.env
        click_at_once(env, *iron_centre(session.geometry()))
        if not wait_for(lambda: server.requested(ARTICLE), LOAD_SECONDS):
            fail("the article was never asked for; requests: %s" % server.requests)
        browser = wait_for(lambda: visible_window(BROWSER_TITLE, env), 10)
        if not browser:
            fail("no browser window appeared")
        bx, by, bw, bh = session.geometry(browser)
        if not wait_for(lambda: Screen(env).pixel(bx + bw // 2, by + bh // 2) == PAGE_COLOUR, LOAD_SECONDS):
            fail("the browser window does not show the page")
        print("the browser window shows the page")
        drivers = mapped_drivers(session.process.pid)
        if drivers:
            fail("the process has mapped OpenGL drivers: " + ", ".join(drivers))
        print("no OpenGL driver is mapped")
        return 0


if __name__ == "__main__":
    sys.exit(main())
