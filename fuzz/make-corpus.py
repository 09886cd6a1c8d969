#!/usr/bin/env python3
"""Makes the seed corpora of the fuzz targets from real data.

    fuzz/make-corpus.py BUILD_DIR OUT_DIR

BUILD_DIR is a configured and built tree (the fuzz build will do): its data
tool writes the built-in element data stream, its resource folders hold the
rendered thumbnails and the licence records, and its bin folder the picture
archive. The Wikipedia pages come from the test fixtures. Each target gets a
folder OUT_DIR/<target> with a few small files; a seed whose source is
missing is an error, so that no fuzzer silently starts from nothing.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
JPEG_START = b"\xff\xd8"
# Seeds stay small, so that mutations hit the structure rather than the bulk.
MAX_PHOTO_BYTES = 24 * 1024


def fail(message):
    sys.exit("make-corpus: " + message)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def record_ends(stream):
    """The offsets at which the element records of a data stream end."""
    ends, pos = [], 0
    while pos + 4 <= len(stream):
        pos += 4
        for _ in range(15):
            (length,) = struct.unpack_from("<i", stream, pos)
            pos += 4 + max(length, 0)
        ends.append(pos)
    return ends


def element_stream_seeds(build, out):
    tool = os.path.join(build, "bin", "tabulon-data")
    if not os.access(tool, os.X_OK):
        fail(f"{tool} is missing; build the target tabulon-data first")
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "ElementData.data")
        subprocess.run([tool, "save", path], check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        with open(path, "rb") as f:
            stream = f.read()
    ends = record_ends(stream)
    if len(ends) != 118 or ends[-1] != len(stream):
        fail("the built-in element data stream does not hold 118 records")
    folder = os.path.join(out, "fuzz_element_stream")
    write(folder, "builtin", stream)
    write(folder, "one-record", stream[:ends[0]])
    write(folder, "three-records", stream[:ends[2]])
    # Ends inside the last record's fields: the tolerant string reader's case.
    write(folder, "cut-in-last-record", stream[:ends[-1] - 40])


def resource_folder(build):
    return os.path.join(build, "resources", "rc", "RC_DATA")


def thumbnails(build):
    folder = os.path.join(build, "resources", "pictures", "thumbnails")
    found = []
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            if data.startswith(JPEG_START):
                found.append((name, data))
    if not found:
        fail(f"no thumbnails in {folder}")
    return found


def licence_seeds(build, out):
    path = os.path.join(resource_folder(build), "LicenseInfo")
    if not os.path.isfile(path):
        fail(f"{path} is missing")
    with open(path, "rb") as f:
        data = f.read()
    folder = os.path.join(out, "fuzz_license_info")
    write(folder, "builtin", data)
    # The first three records alone, with their count.
    pos = 4
    for _ in range(3):
        for _ in range(7):
            (length,) = struct.unpack_from("<i", data, pos)
            pos += 4 + max(length, 0)
    write(folder, "three-records", struct.pack("<i", 3) + data[4:pos])


def read_archive(path):
    """The entries (number, bytes) of a picture archive, in index order."""
    with open(path, "rb") as f:
        data = f.read()
    (index_size,) = struct.unpack_from("<i", data, 0)
    entries = []
    for pos in range(4, index_size, 12):
        number, offset, size = struct.unpack_from("<iii", data, pos)
        entries.append((number, data[index_size + offset:index_size + offset + size]))
    return entries


def make_archive(entries):
    index_size = 4 + 12 * len(entries)
    index, pictures = [struct.pack("<i", index_size)], []
    offset = 0
    for number, picture in entries:
        index.append(struct.pack("<iii", number, offset, len(picture)))
        pictures.append(picture)
        offset += len(picture)
    return b"".join(index + pictures)


def archive_seeds(build, out, thumbs):
    path = os.path.join(build, "bin", "ElementPictures.data")
    if not os.path.isfile(path):
        fail(f"{path} is missing; the build writes it")
    entries = read_archive(path)
    if not entries:
        fail(f"{path} holds no pictures")
    folder = os.path.join(out, "fuzz_picture_archive")
    # A few real photographs where they are small, and the real layout of
    # elements with two photographs, filled with thumbnails where not.
    small = [e for e in entries if len(e[1]) <= MAX_PHOTO_BYTES][:1]
    thumb = min((data for _, data in thumbs), key=len)
    numbers = [n for n, _ in entries]
    pairs = [n for i, n in enumerate(numbers[:-1]) if numbers[i + 1] == n][:2]
    layout = []
    for n in pairs:
        layout += [(n, thumb), (n, thumb)]
    layout.append((numbers[0], thumb))
    if small:
        write(folder, "real-photo", make_archive(small))
    write(folder, "generated", make_archive(layout))
    write(folder, "empty-index", struct.pack("<i", 4))


def jpeg_seeds(out, thumbs):
    folder = os.path.join(out, "fuzz_jpeg")
    by_size = sorted(thumbs, key=lambda t: len(t[1]))
    for name, data in [by_size[0], by_size[len(by_size) // 2]]:
        write(folder, "thumbnail-" + name, data)


def infobox_seeds(out):
    fixtures = os.path.join(ROOT, "tests", "fixtures", "wikipedia")
    folder = os.path.join(out, "fuzz_infobox")
    count = 0
    for dirpath, _, names in os.walk(fixtures):
        for name in sorted(names):
            if name.endswith(".txt"):
                os.makedirs(folder, exist_ok=True)
                shutil.copy(os.path.join(dirpath, name), os.path.join(folder, name))
                count += 1
    if not count:
        fail(f"no page fixtures in {fixtures}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    build, out = (os.path.abspath(a) for a in sys.argv[1:])
    if os.path.isdir(out):
        shutil.rmtree(out)
    element_stream_seeds(build, out)
    infobox_seeds(out)
    thumbs = thumbnails(build)
    jpeg_seeds(out, thumbs)
    licence_seeds(build, out)
    archive_seeds(build, out, thumbs)


if __name__ == "__main__":
    main()
