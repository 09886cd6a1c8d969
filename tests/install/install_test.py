#!/usr/bin/env python3
"""Installs the build into a temporary DESTDIR and checks the installation as
a user and a distribution meet it.

    install_test.py BUILD VERSION files   the installed files, the command line,
                                          desktop-file-validate, appstreamcli
    install_test.py BUILD VERSION gui     the installed program on a virtual X
                                          display finds its picture archive
    install_test.py BUILD VERSION package the Debian package that CPack makes

Exits 77 (skipped) when a tool the check needs is not installed.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support"))
from program_session import wait_for  # noqa: E402
from virtual_display import DisplayError, VirtualDisplay  # noqa: E402

SKIPPED = 77
APP_ID = "de.tabulon.Tabulon"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
PREFIX = "/usr"
# Where the build installs the archive and the modules, relative to the prefix.
DATADIR = os.environ.get("TABULON_INSTALL_DATADIR", "share/tabulon")
MODULEDIR = os.environ.get("TABULON_INSTALL_MODULEDIR", "lib/tabulon")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def missing_tools(*tools):
    return [tool for tool in tools if not shutil.which(tool)]


def install(build, destdir):
    env = dict(os.environ, DESTDIR=destdir)
    result = subprocess.run(["cmake", "--install", build, "--prefix", PREFIX], env=env, capture_output=True,
                            text=True, timeout=300)
    check(result.returncode == 0, "cmake --install failed:\n" + result.stdout + result.stderr)
    return destdir + PREFIX


def expected_files(with_web_module):
    files = {"bin/tabulon", "bin/tabulon-data", DATADIR + "/ElementPictures.data",
             "share/applications/%s.desktop" % APP_ID, "share/metainfo/%s.metainfo.xml" % APP_ID,
             "share/icons/hicolor/scalable/apps/%s.svg" % APP_ID, "share/doc/tabulon/copyright",
             "share/doc/tabulon/changelog.gz", "share/man/man1/tabulon.1.gz", "share/man/man1/tabulon-data.1.gz"}
    files |= {"share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID) for size in ICON_SIZES}
    files.add(MODULEDIR + "/libtabulon_output.so")
    if with_web_module:
        files.add(MODULEDIR + "/libtabulon_web.so")
    return files


def installed_files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", path + " is no PNG")
    return struct.unpack(">II", head[16:24])


def run(args, env=None, timeout=20):
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)


def without_display():
    """@return the environment with no display at all: a window could not open."""
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_LIBRARY_PATH"):
        env.pop(name, None)
    return env


def check_files(build, version):
    tools = missing_tools("desktop-file-validate", "appstreamcli")
    if tools:
        print("skipped: %s not installed (scripts/setup installs it)" % ", ".join(tools))
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="tabulon-install-") as destdir:
        root = install(build, destdir)
        with_web = os.path.exists(os.path.join(build, "bin", "libtabulon_web.so"))
        found, expected = installed_files(root), expected_files(with_web)
        check(found == expected, "installed files differ: extra %s, missing %s"
              % (sorted(found - expected), sorted(expected - found)))
        check(installed_files(destdir) == {os.path.join(PREFIX.lstrip("/"), name) for name in found},
              "files were installed outside the prefix")
        for size in ICON_SIZES:
            path = os.path.join(root, "share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID))
            check(png_size(path) == (size, size), "%s is %dx%d" % ((path,) + png_size(path)))
        if shutil.which("readelf"):
            for name in ("bin/tabulon", "bin/tabulon-data"):
                dynamic = run(["readelf", "-d", os.path.join(root, name)]).stdout
                check("RPATH" not in dynamic and "RUNPATH" not in dynamic, name + " keeps a run path:\n" + dynamic)
                # Printing and SVG come with the output module, on first use.
                for library in ("libQt6PrintSupport", "libQt6Svg"):
                    check(library not in dynamic, "%s links %s itself:\n%s" % (name, library, dynamic))
        print("the installation holds the programs, the modules, the archive, the desktop entry, "
              "the icons and the metadata, and nothing else")

        env = without_display()
        tabulon = os.path.join(root, "bin", "tabulon")
        for args, code, out in ((["--version"], 0, "Tabulon %s\n" % version), (["--help"], 0, "Aufruf: tabulon")):
            result = run([tabulon, *args], env)
            check(result.returncode == code and result.stdout.startswith(out) and not result.stderr,
                  "tabulon %s: exit %d, %r, %r" % (args[0], result.returncode, result.stdout, result.stderr))
        for args in (["-style", "fusion"], ["--versio"], ["--help", "--version"], ["-platform", "offscreen"], [""]):
            result = run([tabulon, *args], env)
            check(result.returncode == 2 and not result.stdout and "Aufruf: tabulon" in result.stderr,
                  "tabulon %s: exit %d, %r, %r" % (args, result.returncode, result.stdout, result.stderr))
        result = run([os.path.join(root, "bin", "tabulon-data"), "--version"], env)
        check((result.returncode, result.stdout) == (0, "tabulon-data %s\n" % version),
              "tabulon-data --version: exit %d, %r" % (result.returncode, result.stdout))
        print("--version and --help answer without a window, other arguments are usage errors")

        # SVG pictures are written by the output module, which the installed tool must find.
        with tempfile.TemporaryDirectory(prefix="tabulon-svg-") as pictures:
            picture = os.path.join(pictures, "table.svg")
            result = run([os.path.join(root, "bin", "tabulon-data"), "render", "300", "200", picture], env)
            with open(picture, "rb") if os.path.isfile(picture) else open(os.devnull, "rb") as svg:
                written = svg.read()
        check(result.returncode == 0 and b"<svg" in written,
              "tabulon-data render .svg: exit %d, %r" % (result.returncode, result.stderr))
        print("the installed data tool writes SVG pictures through the installed output module")

        desktop = os.path.join(root, "share/applications/%s.desktop" % APP_ID)
        result = run(["desktop-file-validate", desktop])
        problems = [line for line in (result.stdout + result.stderr).splitlines() if ": hint:" not in line]
        check(result.returncode == 0 and not problems, "desktop-file-validate:\n" + "\n".join(problems))
        metainfo = os.path.join(root, "share/metainfo/%s.metainfo.xml" % APP_ID)
        result = run(["appstreamcli", "validate", "--no-net", metainfo], timeout=60)
        check(result.returncode == 0, "appstreamcli validate:\n" + result.stdout + result.stderr)
        with open(metainfo, encoding="utf-8") as text:
            check('<release version="%s"' % version in text.read(), "the metadata names another release")
        print("desktop-file-validate and appstreamcli validate accept the desktop entry and the metadata")
    return 0


def check_gui(build, version):
    tools = missing_tools("Xvfb", "xdotool", "xprop")
    if tools:
        print("skipped: %s not installed (scripts/setup installs it)" % ", ".join(tools))
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="tabulon-install-") as destdir:
        root = install(build, destdir)
        try:
            display = VirtualDisplay(1280, 800, dpi=96).start()
        except DisplayError as error:
            raise Failure(str(error))
        # No session bus to start: see program_env in tests/support/program_session.py.
        env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=destdir,
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(destdir, "no-session-bus"))
        # Nothing of the build tree may help the installed program.
        for name in ("LD_LIBRARY_PATH", "WAYLAND_DISPLAY", "QT_FONT_DPI", "TABULON_TIMING", "QT_PLUGIN_PATH"):
            env.pop(name, None)
        program = None
        try:
            program = subprocess.Popen([os.path.join(root, "bin", "tabulon")], env=env, cwd=destdir,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

            def xdotool(*args, timeout=10):
                return run(["xdotool", *map(str, args)], env, timeout).stdout

            def visible(title):
                ids = xdotool("search", "--onlyvisible", "--name", "^%s$" % title).split()
                return ids[0] if ids else None

            def geometry(window):
                found = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
                return int(found["X"]), int(found["Y"]), int(found["WIDTH"]), int(found["HEIGHT"])

            def check_icon(window, name):
                icon = run(["xprop", "-id", window, "_NET_WM_ICON"], env).stdout
                # The sizes window systems draw window icons in (Qt hands over up to 128 pixels).
                for size in (16, 32, 48):
                    check("Icon (%d x %d)" % (size, size) in icon, "%s has no %d pixel icon" % (name, size))

            main = wait_for(lambda: visible("Tabulon %s" % version), 30)
            check(main, "the installed program showed no main window")
            check_icon(main, "the main window")
            print("the installed program shows its window with the program's icon")

            # Rest the pointer on iron (group 8, period 4): the popup comes with its thumbnail.
            wx, wy, ww, wh = geometry(main)
            cell_w, cell_h = (ww - 8) / 19, (wh - 25 - 1) / 10
            ix, iy = wx + int(8.5 * cell_w), wy + 25 + int(4 * cell_h)
            xdotool("mousemove", "--sync", wx + 5, wy + wh - 3)
            xdotool("mousemove", "--sync", ix - 10, iy - 10)
            xdotool("mousemove", "--sync", ix, iy)
            popup = wait_for(lambda: visible("Details"), 10)
            check(popup, "no popup appeared over iron")
            px, py, pw, ph = geometry(popup)
            # 335 with a thumbnail, 235 without; iron's appearance wraps onto a second line.
            check(ph >= 335, "the popup over iron shows no thumbnail (height %d)" % ph)
            # The thumbnail lies at (35, 37), 150 x 100, inside the popup.
            xdotool("mousemove", "--sync", px + 110, py + 87)
            xdotool("click", "1")
            browser = wait_for(lambda: visible("Elementbetrachter"), 10)
            check(browser, "clicking the thumbnail did not open the image browser: "
                  "the installed picture archive was not found")
            check_icon(browser, "the image browser")
            print("the popup's thumbnail opens the image browser on the installed picture archive")
            if program.poll() is not None:
                raise Failure("tabulon ended early: " + program.stdout.read())
        finally:
            if program and program.poll() is None:
                program.terminate()
                try:
                    program.wait(5)
                except subprocess.TimeoutExpired:
                    program.kill()
                    program.wait()
            display.stop()
    return 0


def check_package(build, version):
    tools = missing_tools("cpack", "dpkg-deb", "dpkg-shlibdeps", "file")
    if tools:
        print("skipped: %s not installed (scripts/setup installs it)" % ", ".join(tools))
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="tabulon-package-") as out:
        result = subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out],
                                capture_output=True, text=True, timeout=600)
        check(result.returncode == 0, "cpack failed:\n" + result.stdout + result.stderr)
        packages = [name for name in os.listdir(out) if name.endswith(".deb")]
        check(len(packages) == 1, "cpack wrote %s" % packages)
        check(packages[0].startswith("tabulon_%s_" % version), "the package is named " + packages[0])
        deb = os.path.join(out, packages[0])

        fields = {}
        for line in run(["dpkg-deb", "--field", deb]).stdout.splitlines():
            if line[:1].strip():
                key, _, value = line.partition(":")
                fields[key] = value.strip()
                last = key
            else:
                fields[last] += "\n" + line
        depends = {entry.split()[0] for entry in fields.get("Depends", "").split(", ")}
        with_web = os.path.exists(os.path.join(build, "bin", "libtabulon_web.so"))
        needed = {"fonts-wine", "qt6-translations-l10n", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                  "libturbojpeg0"} | ({"libqt6webenginewidgets6", "libqt6webenginecore6-bin"} if with_web else set())
        check(needed <= depends, "the package does not depend on %s" % sorted(needed - depends))
        check(fields.get("Section") in ("science", "education"), "section %r" % fields.get("Section"))
        check("<" in fields.get("Maintainer", "") and fields.get("Maintainer", "").endswith(">"),
              "maintainer %r" % fields.get("Maintainer"))
        description = fields.get("Description", "").splitlines()
        check(len(description) > 2 and all(len(line) < 80 for line in description),
              "the description is missing or has overlong lines: %r" % description)

        listing = run(["dpkg-deb", "--contents", deb]).stdout.splitlines()
        files = {line.split()[-1][len("./usr/"):] for line in listing if not line.startswith("d")}
        expected = expected_files(with_web)
        check(files == expected, "packaged files differ: extra %s, missing %s"
              % (sorted(files - expected), sorted(expected - files)))
        check(all(line.split()[-1].startswith("./usr/") for line in listing), "files outside /usr")
        check(all(" root/root " in line for line in listing), "files not owned by root")
        print("the package %s depends on %s and holds the installed files"
              % (packages[0], ", ".join(sorted(needed))))
    return 0


def main():
    checks = {"files": check_files, "gui": check_gui, "package": check_package}
    if len(sys.argv) != 4 or sys.argv[3] not in checks:
        print(__doc__, file=sys.stderr)
        return 2
    build, version, what = sys.argv[1:]
    try:
        return checks[what](build, version)
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
