#!/usr/bin/env python3
"""Checks the virtual display the end-to-end scripts run on: it takes a
number of its own, and it keeps what is on it when its last client leaves,
so that a program connecting in that moment is not turned away while the
server starts over.

    display_check.py

Exits 77 (skipped) when Xvfb or xprop is missing.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import fail, skip_unless_installed  # noqa: E402
from virtual_display import VirtualDisplay  # noqa: E402

MARK = "TABULON_DISPLAY_CHECK"


def xprop(env, *args):
    return subprocess.run(["xprop", "-root"] + list(args), env=env, capture_output=True, text=True, timeout=10)


def main():
    skip_unless_installed(("Xvfb", "xprop"))
    with VirtualDisplay(320, 200, dpi=96) as first, VirtualDisplay(320, 200, dpi=96) as second:
        if first.name == second.name:
            fail("two displays took the same number %s" % first.name)
        env = dict(os.environ, DISPLAY=first.name)
        # xprop is the display's only client: when it ends, the server is left without one.
        if xprop(env, "-f", MARK, "8s", "-set", MARK, "kept").returncode != 0:
            fail("xprop could not mark the display")
        read = xprop(env, MARK)
        if read.returncode != 0 or '"kept"' not in read.stdout:
            fail("the display started over when its last client left: %s" % (read.stdout + read.stderr).strip())
    print("two displays of their own, and each keeps its state between clients")


if __name__ == "__main__":
    main()
