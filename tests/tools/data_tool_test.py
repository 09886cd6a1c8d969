#!/usr/bin/env python3
"""Checks the data tool's commands from the outside, as scripts use them."""
import json
import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

TOOL = sys.argv.pop(1) if len(sys.argv) > 1 else "tabulon-data"
# The project's version, as the build gives it.
VERSION = os.environ.get("TABULON_VERSION", "1.0")


def run(*args, timeout=60):
    return subprocess.run([TOOL, *args], capture_output=True, text=True, encoding="utf-8", timeout=timeout)


class SmallDisk:
    """A tmpfs of a few kilobytes, for what writers do on a full disk; None where nothing can be mounted."""

    def __init__(self, kilobytes=64):
        self.folder = tempfile.mkdtemp()
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%dk" % kilobytes, "tmpfs", self.folder],
                                 capture_output=True)
        self.mounted = mounted.returncode == 0

    def fill(self):
        try:
            with open(os.path.join(self.folder, "filler"), "wb", buffering=0) as filler:
                while True:
                    filler.write(b"x" * 512)
        except OSError:
            pass

    def close(self):
        if self.mounted:
            subprocess.run(["umount", "-l", self.folder], capture_output=True)
        os.rmdir(self.folder)


def read_png(path):
    """@return (width, height, rows) of an 8-bit RGB or RGBA PNG, each row a list of RGB tuples."""
    with open(path, "rb") as png:
        data = png.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


class DataTool(unittest.TestCase):
    def test_dump_prints_one_object_per_element_in_stream_order(self):
        result = run("dump")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), 118)
        first = json.loads(lines[0], object_pairs_hook=list)
        self.assertEqual([key for key, _ in first][:3], ["Name", "Symbol", "AtomicNumber"])
        self.assertEqual(len(first), 15)
        carbon = json.loads(lines[5])
        self.assertEqual(carbon["Appearance"], "schwarz (Graphit)\r\nfarblos (Diamant)")
        self.assertIn("\\r\\n", lines[5])
        self.assertEqual(json.loads(lines[41])["Name"], "Molybdän")

    def test_save_and_dump_file_round_trip(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "ElementData.data")
            self.assertEqual(run("save", path).returncode, 0)
            self.assertEqual(os.path.getsize(path), 21720)
            self.assertEqual(run("dump", "--file", path).stdout, run("dump").stdout)
            with open(path, "r+b") as data:
                data.truncate(5000)
            broken = run("dump", "--file", path)
            self.assertEqual(broken.returncode, 1)
            self.assertIn("Datensatz", broken.stderr)
            missing = run("dump", "--file", os.path.join(folder, "none.data"))
            self.assertEqual(missing.returncode, 1)
            self.assertIn("none.data", missing.stderr)

    def test_damaged_data_files_are_refused_naming_the_record(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "ElementData.data")
            self.assertEqual(run("save", path).returncode, 0)
            with open(path, "rb") as data:
                good = data.read()
            # Hydrogen's name, "Wasserstoff", with a byte that is no UTF-8.
            at = good.index(b"Wasserstoff")
            cases = [
                ("cut", good[:-40], ["Datensatz 118", "Feld ElectronConfiguration"]),
                ("not-utf8", good[:at] + b"\xff" + good[at + 1:], ["Datensatz 1 ", "Name", "UTF-8"]),
                ("zeros", bytes(21720), ["leer"]),
            ]
            for name, damaged, words in cases:
                with open(path, "wb") as data:
                    data.write(damaged)
                result = run("dump", "--file", path)
                self.assertEqual(result.returncode, 1, name)
                self.assertEqual(result.stdout, "", name)
                for word in words:
                    self.assertIn(word, result.stderr, name)

    def test_readers_take_only_regular_files(self):
        with tempfile.TemporaryDirectory() as folder:
            pipe = os.path.join(folder, "pipe.data")
            os.mkfifo(pipe)
            result = run("dump", "--file", pipe, timeout=20)
            self.assertEqual(result.returncode, 1)
            self.assertIn("pipe.data", result.stderr)
            pictures = os.path.join(folder, "pictures")
            os.mkdir(pictures)
            os.symlink("/dev/zero", os.path.join(pictures, "1.jpg"))
            result = run("archive", "build", os.path.join(folder, "out.data"), pictures, timeout=20)
            self.assertEqual(result.returncode, 1)
            self.assertIn("1.jpg", result.stderr)
            pages = os.path.join(folder, "pages")
            os.mkdir(pages)
            os.mkfifo(os.path.join(pages, "Wasserstoff.txt"))
            result = run("import", pages, os.path.join(folder, "import.data"), timeout=20)
            self.assertEqual(result.returncode, 1)
            self.assertIn("Wasserstoff.txt", result.stderr)

    def test_import_stops_at_a_page_without_an_infobox(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "Wasserstoff.txt"), "w", encoding="cp1252") as page:
                page.write("<html><body><p>Kein Infokasten hier.</p></body></html>\n")
            out = os.path.join(folder, "out.data")
            result = run("import", folder, out)
            self.assertEqual(result.returncode, 1)
            self.assertIn("Wasserstoff.txt", result.stderr)
            self.assertIn("Infokasten", result.stderr)
            self.assertFalse(os.path.exists(out))

    def test_writers_replace_only_regular_files(self):
        with tempfile.TemporaryDirectory() as folder:
            empty = os.path.join(folder, "empty")
            os.mkdir(empty)
            pipe = os.path.join(folder, "pipe")
            os.mkfifo(pipe)
            targets = [pipe, empty]
            device = os.path.join(folder, "null")
            try:
                os.mknod(device, 0o600 | stat.S_IFCHR, os.makedev(1, 3))
                targets.append(device)
            except OSError:
                pass
            for target in targets:
                kind = stat.S_IFMT(os.lstat(target).st_mode)
                for command in (["save", target], ["archive", "build", target, empty],
                                ["render", "30", "20", target]):
                    result = run(*command, timeout=20)
                    self.assertEqual(result.returncode, 1, command)
                    self.assertIn(target, result.stderr, command)
                    self.assertEqual(stat.S_IFMT(os.lstat(target).st_mode), kind, command)

    def test_a_full_disk_leaves_the_old_file_and_fails(self):
        disk = SmallDisk()
        try:
            if not disk.mounted:
                self.skipTest("no file system can be mounted here")
            data = os.path.join(disk.folder, "ElementData.data")
            archive = os.path.join(disk.folder, "ElementPictures.data")
            for path in (data, archive):
                with open(path, "wb") as old:
                    old.write(b"alt" * 100)
            empty = os.path.join(disk.folder, "empty")
            os.mkdir(empty)
            disk.fill()
            for path, command in ((data, ["save", data]), (archive, ["archive", "build", archive, empty])):
                result = run(*command)
                self.assertEqual(result.returncode, 1, command)
                self.assertIn(path, result.stderr)
                with open(path, "rb") as old:
                    self.assertEqual(old.read(), b"alt" * 100, command)
            self.assertEqual(sorted(os.listdir(disk.folder)), ["ElementData.data", "ElementPictures.data", "empty",
                                                               "filler"])
        finally:
            disk.close()

    def test_search(self):
        self.assertEqual(run("search", "eisen").stdout, "26\n")
        self.assertEqual(run("search", "7439-89-6").stdout, "26\n")
        self.assertEqual(run("search", "kein Element").stdout, "\n")
        self.assertEqual(len(run("search", "   ").stdout.split()), 118)

    def test_geometry(self):
        self.assertEqual(run("rect", "926", "544", "57").stdout, "146 426 195 480\n")
        self.assertEqual(run("cell", "926", "544", "0", "0", "0").stdout, "0 -27 49 27\n")
        self.assertEqual(run("element-at", "926", "544", "150", "428").stdout, "57\n")
        self.assertEqual(run("element-at", "926", "544", "-5", "40").stdout, "0\n")
        for size in (("2147483647", "2147483647"), ("0", "544"), ("926", "-1"), ("20001", "544")):
            for command in (["rect", *size, "57"], ["cell", *size, "0", "0", "0"], ["element-at", *size, "1", "1"]):
                result = run(*command)
                self.assertEqual(result.returncode, 2, command)
                self.assertIn("20000", result.stderr, command)
        self.assertEqual(run("rect", "20000", "20000", "1").returncode, 0)

    def test_render_writes_a_png(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "table.png")
            result = run("render", "300", "200", path, "--search", "Fe", "--style", "1", "--highlight", "26")
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(path, "rb") as png:
                self.assertEqual(png.read(8), b"\x89PNG\r\n\x1a\n")

    def svg_texts(self, path):
        """@return every text of the SVG file, which must parse as XML."""
        root = ElementTree.parse(path).getroot()
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
        return ["".join(node.itertext()).strip() for node in root.iter("{http://www.w3.org/2000/svg}text")]

    def pdf_text(self, path):
        if not shutil.which("pdftotext"):
            self.skipTest("pdftotext (poppler-utils) is not installed")
        return subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True, encoding="utf-8",
                              check=True).stdout

    def test_render_writes_svg_and_pdf_by_the_extension_with_the_names_as_text(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("table.svg", "table.pdf", "TABLE.SVG"):
                path = os.path.join(folder, name)
                result = run("render", "926", "544", path, "--search", "metall")
                self.assertEqual(result.returncode, 0, result.stderr)
            texts = self.svg_texts(os.path.join(folder, "table.svg"))
            self.assertIn("Eisen", texts)
            self.assertIn("Kupfer", texts)
            self.assertNotIn("Helium", texts, "the search leaves helium out")
            self.assertIn("Eisen", self.svg_texts(os.path.join(folder, "TABLE.SVG")))
            text = self.pdf_text(os.path.join(folder, "table.pdf"))
            self.assertIn("Eisen", text)
            self.assertNotIn("Helium", text)
            current = os.path.join(folder, "current.svg")
            self.assertEqual(run("render", "926", "544", current, "--edition", "current").returncode, 0)
            self.assertIn("Oganesson", self.svg_texts(current))

    def test_chart_draws_a_property_in_three_formats(self):
        with tempfile.TemporaryDirectory() as folder:
            svg = os.path.join(folder, "density.svg")
            result = run("chart", "Density", svg)
            self.assertEqual(result.returncode, 0, result.stderr)
            texts = self.svg_texts(svg)
            for expected in ("Dichte in g/cm³ (logarithmisch)", "Ordnungszahl", "Periode 4", "0,001", "100"):
                self.assertIn(expected, texts)
            png = os.path.join(folder, "chart.png")
            self.assertEqual(run("chart", "Electronegativity", png, "--width", "640", "--height", "360").returncode, 0)
            width, height, _ = read_png(png)
            self.assertEqual((width, height), (640, 360))
            pdf = os.path.join(folder, "chart.pdf")
            self.assertEqual(run("chart", "MeltingPoint", pdf).returncode, 0)
            self.assertIn("Schmelzpunkt in K", self.pdf_text(pdf))
            for args in (("chart", "Dichte", svg), ("chart", "Density", os.path.join(folder, "x.gif")),
                         ("chart", "Density"), ("chart", "Density", svg, "--width", "0")):
                result = run(*args)
                self.assertEqual(result.returncode, 2, args)
                self.assertIn("usage", result.stderr)
            missing = run("chart", "Density", os.path.join(folder, "fehlt", "x.svg"))
            self.assertEqual(missing.returncode, 1, missing.stderr)

    def test_render_at_a_scale_draws_the_same_table_in_device_pixels(self):
        with tempfile.TemporaryDirectory() as folder:
            sizes = {}
            for scale in ("1", "1.5", "2"):
                path = os.path.join(folder, "table%s.png" % scale)
                result = run("render", "300", "200", path, "--scale", scale)
                self.assertEqual(result.returncode, 0, result.stderr)
                sizes[scale] = read_png(path)
            plain = os.path.join(folder, "plain.png")
            self.assertEqual(run("render", "300", "200", plain).returncode, 0)
            self.assertEqual(read_png(plain), sizes["1"])
        self.assertEqual([sizes[s][:2] for s in ("1", "1.5", "2")], [(300, 200), (450, 300), (600, 400)])
        # Not the small picture enlarged: at 2 the texts have edges finer than two pixels.
        rows = sizes["2"][2]
        mixed = sum(1 for y in range(0, 400, 2) for x in range(0, 600, 2)
                    if len({rows[y][x], rows[y][x + 1], rows[y + 1][x], rows[y + 1][x + 1]}) > 1)
        self.assertGreater(mixed, 500)
        for bad in ("0", "-1", "zwei", "9"):
            result = run("render", "300", "200", os.path.join(tempfile.gettempdir(), "x.png"), "--scale", bad)
            self.assertEqual(result.returncode, 2, bad)

    def test_cells_lists_the_texts_each_cell_draws(self):
        result = run("cells", "926", "544")
        self.assertEqual(result.returncode, 0, result.stderr)
        cells = [json.loads(line) for line in result.stdout.splitlines()]
        self.assertEqual([c["number"] for c in cells], list(range(1, 119)))
        hydrogen = cells[0]
        self.assertEqual(hydrogen["symbol"], "H")
        self.assertEqual(hydrogen["cell"], [49, 27, 98, 81])
        self.assertEqual([t["text"] for t in hydrogen["texts"]][:3], ["H", "1", "Wasserstoff"])
        self.assertEqual(hydrogen["texts"][0]["size"], 8)
        for cell in cells:
            left, top, right, bottom = cell["cell"]
            texts = cell["texts"]
            self.assertEqual([t["text"] for t in texts[:2]], [cell["symbol"], str(cell["number"])], cell)
            for text in texts:
                l, t, r, b = text["rect"]
                self.assertTrue(left < l < r < right and top < t < b < bottom, (cell["symbol"], text))
                self.assertFalse(text["clipped"])
        # Small cells at 200 %: every cell still names its number, in smaller type.
        small = [json.loads(line) for line in run("cells", "492", "255", "--scale", "2").stdout.splitlines()]
        self.assertEqual(len(small), 118)
        for cell in small:
            self.assertEqual([t["text"] for t in cell["texts"][:2]], [cell["symbol"], str(cell["number"])], cell)
        self.assertLess(small[0]["texts"][0]["size"], 8 + 1)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Tabulon.conf")
            with open(path, "w", encoding="utf-8") as conf:
                conf.write("[General]\nPersist=true\nFontFit=3\n")
            grown = [json.loads(line) for line in run("cells", "1600", "970", "--settings", path).stdout.splitlines()]
        self.assertGreater(grown[0]["texts"][0]["size"], 8)
        self.assertEqual(run("cells", "926").returncode, 2)
        self.assertEqual(run("cells", "926", "544", "--scale", "x").returncode, 2)

    def test_current_edition_on_dump_search_save_and_render(self):
        standard = run("dump")
        self.assertEqual(run("dump", "--edition", "standard").stdout, standard.stdout)
        self.assertEqual(json.loads(standard.stdout.splitlines()[117])["Symbol"], "Uuo")
        current = run("dump", "--edition", "current")
        self.assertEqual(current.returncode, 0, current.stderr)
        records = [json.loads(line) for line in current.stdout.splitlines()]
        self.assertEqual(len(records), 118)
        self.assertEqual([(r["Name"], r["Symbol"]) for r in records[111:]],
                         [("Copernicium", "Cn"), ("Nihonium", "Nh"), ("Flerovium", "Fl"),
                          ("Moscovium", "Mc"), ("Livermorium", "Lv"), ("Tenness", "Ts"),
                          ("Oganesson", "Og")])
        self.assertEqual(run("search", "Oganesson", "--edition", "current").stdout, "118\n")
        self.assertEqual(run("search", "Oganesson").stdout, "\n")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "ElementData.data")
            self.assertEqual(run("save", path, "--edition", "current").returncode, 0)
            self.assertEqual(run("dump", "--file", path).stdout, current.stdout)
            images = {}
            for edition in ("standard", "current"):
                image = os.path.join(folder, edition + ".png")
                result = run("render", "926", "544", image, "--edition", edition)
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(image, "rb") as png:
                    images[edition] = png.read()
            self.assertNotEqual(images["standard"], images["current"])
            # Kept settings bring their edition along, unless the command names one.
            def render_with(conf_text, *extra):
                conf = os.path.join(folder, "Tabulon.conf")
                with open(conf, "w", encoding="utf-8") as out:
                    out.write("[General]\nPersist=true\n" + conf_text)
                image = os.path.join(folder, "kept.png")
                result = run("render", "926", "544", image, "--settings", conf, *extra)
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(image, "rb") as png:
                    return png.read()

            kept_current = render_with("DataEdition=1\n")
            self.assertEqual(kept_current, render_with("", "--edition", "current"))
            self.assertNotEqual(kept_current, render_with(""))
            self.assertEqual(render_with("DataEdition=1\n", "--edition", "standard"), render_with(""))

    def test_render_draws_the_chosen_group_captions(self):
        # The band above the table holds the group captions and nothing else.
        band_bottom = int(run("cell", "926", "544", "1", "1", "0").stdout.split()[1])
        group = {g: [int(v) for v in run("cell", "926", "544", str(g), "0", "0").stdout.split()] for g in (1, 3, 12, 13)}
        pictures = {}
        with tempfile.TemporaryDirectory() as folder:
            for style in ("0", "1", "2", "3"):
                path = os.path.join(folder, "style%s.png" % style)
                result = run("render", "926", "544", path, "--style", style)
                self.assertEqual(result.returncode, 0, result.stderr)
                pictures[style] = read_png(path)[2]

        def band(style, g=None):
            left, right = (group[g][0], group[g][2]) if g else (0, 926)
            return [row[left:right] for row in pictures[style][:band_bottom]]

        background = pictures["0"][0][0]
        self.assertEqual({pixel for row in band("0") for pixel in row}, {background}, "style 0 draws no captions")
        for style in ("1", "2", "3"):
            self.assertGreater(sum(pixel != background for row in band(style) for pixel in row), 100, style)
            self.assertEqual(pictures[style][band_bottom:], pictures["0"][band_bottom:], "only the band changes")
        self.assertNotEqual(band("1"), band("2"))
        self.assertNotEqual(band("1"), band("3"))
        self.assertNotEqual(band("2"), band("3"))
        # CAS and old IUPAC agree on "I A" and "II B" and differ on "III B"/"III A" and "III A"/"III B".
        for g, same in ((1, True), (12, True), (3, False), (13, False)):
            self.assertEqual(band("1", g) == band("2", g), same, "group %d" % g)

    def test_properties_prints_numbers_or_null_with_units(self):
        lines = run("properties").stdout.splitlines()
        self.assertEqual(len(lines), 118)
        elements = [json.loads(line) for line in lines]
        keys = ["Electronegativity", "IonizationEnergy", "ElectronAffinity", "Density", "CovalentRadius",
                "VanDerWaalsRadius", "MeltingPoint", "BoilingPoint", "AtomicMass", "DiscoveryYear"]
        for number, element in enumerate(elements, 1):
            self.assertEqual(element["AtomicNumber"], number)
            for key in keys:
                self.assertTrue(element[key] is None or isinstance(element[key], (int, float)), (number, key))
        iron, neon, gold = elements[25], elements[9], elements[78]
        self.assertEqual((iron["Electronegativity"], iron["Density"], iron["MeltingPoint"]), (1.83, 7.874, 1811))
        self.assertEqual(iron["units"]["IonizationEnergy"], "kJ/mol")
        self.assertIsNone(iron["units"]["Electronegativity"])
        self.assertIsNone(neon["Electronegativity"])
        self.assertEqual(neon["notes"]["Density"], ["gasAt0CAnd101325Pa"])
        self.assertIsNone(gold["DiscoveryYear"])
        self.assertEqual(gold["notes"]["DiscoveryYear"], ["antiquity"])
        self.assertEqual(elements[117]["Name"], "Ununoctium")
        current = json.loads(run("properties", "--edition", "current").stdout.splitlines()[117])
        self.assertEqual(current["Name"], "Oganesson")
        self.assertEqual(run("properties", "--edition", "other").returncode, 2)

    def test_render_draws_the_colouring_of_the_settings(self):
        left, top, right, bottom = (int(v) for v in run("rect", "926", "544", "76").stdout.split())
        pixels = {}
        with tempfile.TemporaryDirectory() as folder:
            for coloring in ("Category", "Density", "State"):
                settings = os.path.join(folder, coloring + ".conf")
                with open(settings, "w") as conf:
                    conf.write("[General]\nPersist=true\nColorBy=%s\nStateTemperature=6000\n" % coloring)
                path = os.path.join(folder, coloring + ".png")
                result = run("render", "926", "544", path, "--settings", settings)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr.count("ungültig"), 0, result.stderr)
                # Inside osmium's cell, clear of its frame and texts.
                pixels[coloring] = read_png(path)[2][bottom - 6][right - 8]
        self.assertEqual(pixels["Density"], (0xFD, 0xE7, 0x25), "the densest element at the scale's end")
        self.assertEqual(pixels["State"], (0xE6, 0x9F, 0x00), "every element a gas at 6000 K")
        self.assertNotEqual(pixels["Category"], pixels["Density"])

    def test_render_refuses_a_caption_style_it_has_not(self):
        with tempfile.TemporaryDirectory() as folder:
            for style in ("4", "-1", "abc", "--style"):
                path = os.path.join(folder, "table.png")
                result = run("render", "300", "200", path, "--style", style)
                self.assertEqual(result.returncode, 2, style)
                self.assertIn("usage", result.stderr)
                self.assertFalse(os.path.exists(path), style)

    def test_qt_options_are_arguments_of_the_tool(self):
        # Qt would take these as its own options if it saw them.
        self.assertEqual(run("search", "-platform").returncode, 0)
        self.assertEqual(run("rect", "926", "544", "57", "-reverse").returncode, 2)

    def test_version_and_help(self):
        version = run("--version")
        self.assertEqual((version.returncode, version.stdout), (0, "tabulon-data %s\n" % VERSION))
        helped = run("--help")
        self.assertEqual(helped.returncode, 0)
        self.assertIn("tabulon-data render W H OUT.png", helped.stdout)

    def test_wrong_arguments_exit_2_with_usage(self):
        for args in [(), ("nonsense",), ("rect", "926"), ("rect", "a", "b", "c"), ("dump", "--file"),
                     ("--version", "x"), ("dump", "--edition", "2021"), ("search", "Fe", "--edition"),
                     ("dump", "--edition", "current", "--file", "x.data")]:
            result = run(*args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn("usage", result.stderr)


if __name__ == "__main__":
    unittest.main()
