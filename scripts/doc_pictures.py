#!/usr/bin/env python3
"""Every picture in docs/ made again from its command, and compared byte
for byte.

usage: doc_pictures.py ROOT PROGRAM [--write]
       doc_pictures.py ROOT --shots FOLDER

docs/pictures.md gives each picture the options of its command,
`driftwing --screenshot FILE --size 540x960 OPTIONS`, in a code span beside
it: in the same table row (an image, its text, its options), or in the cell
below it (a row of images over a row of their texts). Each is made again in
a scratch folder, run from ROOT, and must be the file in docs/ byte for
byte; --write puts the new picture in instead. docs/balance.png must be what
`scripts/balance.sh --plot` draws of docs/balance.csv (checked where gnuplot
is installed, `scripts/setup.sh balance`, else said to be left out). Every
other PNG of docs/ must be one of MADE_ELSEWHERE, each checked where it is
made; one that nothing makes fails.

With --shots, the web page's pictures that the browser test wrote into
FOLDER (--shots FOLDER, which scripts/test-web.sh runs) must be docs/'s,
but for those of TIMED: a fight's picture is taken after so many frames of
real time, which are never quite the same frames. Chromium draws them with
its software GL, compiled for the CPU it runs on, so where the bytes differ
the pixels may still: no channel more than PIXEL_SLACK apart, in all but
SHARE_SLACK of the pixels.
"""

import concurrent.futures
import struct
import zlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

SIZE = "540x960"
WEB_SHOTS = "node tests/web/browser_test.mjs build-web --engines chromium --shots docs"
TIMED = {"web-fight-540x960.png", "web-fight-1080x2400.png"}
# Pictures that no headless command makes, and what makes and checks them.
MADE_ELSEWHERE = {
    "screen-paused.png": "scripts/window_checks.sh (a real window's pause veil, under Xvfb)",
    "web-menu-540x960.png": WEB_SHOTS,
    "web-ships-540x960.png": WEB_SHOTS,
    "web-fight-540x960.png": WEB_SHOTS,
    "web-menu-1080x2400.png": WEB_SHOTS,
    "web-ships-1080x2400.png": WEB_SHOTS,
    "web-fight-1080x2400.png": WEB_SHOTS,
    "web-sideways-960x540.png": WEB_SHOTS,
}
PIXEL_SLACK = 8
SHARE_SLACK = 0.0002
IMAGE = re.compile(r'<img src="([^"]+\.png)"|!\[[^\]]*\]\(([^)]+\.png)\)')
OPTIONS = re.compile(r"`(--[^`]*)`")


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def images(cell):
    return [a or b for a, b in IMAGE.findall(cell)]


def commands(text):
    """{picture: its options} from the tables of pictures.md; the pictures
    that have none are listed with None."""
    found = {}
    rows = [cells(line) for line in text.splitlines() if line.lstrip().startswith("|")]
    for number, row in enumerate(rows):
        pictured = [(i, name) for i, cell in enumerate(row) for name in images(cell)]
        if not pictured:
            continue
        beside = [OPTIONS.findall(cell) for cell in row if not images(cell)]
        beside = [spans[-1] for spans in beside if spans]
        below = rows[number + 1] if number + 1 < len(rows) else []
        for i, name in pictured:
            if len(pictured) == 1 and beside:
                found[name] = beside[-1]
            elif i < len(below) and not images(below[i]) and OPTIONS.findall(below[i]):
                found[name] = OPTIONS.findall(below[i])[-1]
            else:
                found[name] = None
    return found


def remake(root, program, name, options, scratch):
    made = os.path.join(scratch, name)
    run = subprocess.run([program, "--screenshot", made, "--size", SIZE] + options.split(),
                         cwd=root, capture_output=True, text=True)
    if run.returncode != 0:
        return name, None, f"exit {run.returncode}: {run.stderr.strip()}"
    return name, made, None


def same(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


def pixels(path):
    """(width, height, channels, rows of bytes) of an 8-bit RGB or RGBA PNG,
    not interlaced, as Chromium writes them."""
    with open(path, "rb") as file:
        data = file.read()
    at, chunks = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            channels = {2: 3, 6: 4}.get(colour)
            if depth != 8 or not channels or interlace:
                raise ValueError(f"{path}: not an 8-bit RGB or RGBA PNG")
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, above = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = above[x]
            c = above[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        above = line
    return width, height, channels, rows


def alike(shot, kept):
    """Whether two pictures show the same, within the slack of a CPU's own
    floating point."""
    if same(shot, kept):
        return True
    width, height, channels, first = pixels(shot)
    if (width, height, channels) != pixels(kept)[:3]:
        return False
    second = pixels(kept)[3]
    apart = 0
    for one, other in zip(first, second):
        for x in range(0, len(one), channels):
            if any(abs(one[x + i] - other[x + i]) > PIXEL_SLACK for i in range(channels)):
                apart += 1
    return apart <= SHARE_SLACK * width * height


def compare_shots(root, folder):
    """The browser test's pictures in FOLDER against docs/'s."""
    faults = []
    compared = 0
    for name in sorted(n for n, made in MADE_ELSEWHERE.items() if made == WEB_SHOTS):
        shot = os.path.join(folder, name)
        if name in TIMED:
            continue
        if not os.path.exists(shot):
            faults.append(f"the browser test wrote no {name}")
        elif not alike(shot, os.path.join(root, "docs", name)):
            faults.append(f"docs/{name} is not the page's picture {shot}")
        else:
            compared += 1
    for fault in faults:
        print(f"doc_pictures: {fault}")
    if faults:
        print(f"doc_pictures: `{WEB_SHOTS}` takes the page's pictures again")
        return 1
    print(f"doc_pictures: {compared} of the page's pictures as docs/ holds them "
          f"({', '.join(sorted(TIMED))} left out: taken after some time)")
    return 0


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    if argv[2] == "--shots" and len(argv) == 4:
        return compare_shots(os.path.abspath(argv[1]), argv[3])
    root, program = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    write = "--write" in argv[3:]
    docs = os.path.join(root, "docs")
    with open(os.path.join(docs, "pictures.md"), encoding="utf-8") as page:
        found = commands(page.read())
    faults = []
    made_here = {name: options for name, options in found.items() if options is not None}
    for name, options in found.items():
        if options is None and name not in MADE_ELSEWHERE:
            faults.append(f"docs/pictures.md: {name} has no command beside it")
    checked = 0
    with tempfile.TemporaryDirectory(prefix="driftwing-pictures.") as scratch:
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            runs = [pool.submit(remake, root, program, name, options, scratch)
                    for name, options in sorted(made_here.items())]
            results = [run.result() for run in runs]
        balance = os.path.join(scratch, "balance.png")
        if shutil.which("gnuplot"):
            subprocess.run(["bash", os.path.join(root, "scripts/balance.sh"), "--plot",
                            os.path.join(docs, "balance.csv"), balance], check=True)
            results.append(("balance.png", balance, None))
        else:
            print("doc_pictures: docs/balance.png left out: no gnuplot "
                  "(scripts/setup.sh balance installs it)")
        for name, made, failure in results:
            where = f"docs/{name} (`{made_here.get(name, 'scripts/balance.sh --plot')}`)"
            if failure:
                faults.append(f"{where}: {failure}")
                continue
            kept = os.path.join(docs, name)
            if os.path.exists(kept) and same(made, kept):
                checked += 1
            elif write:
                shutil.copyfile(made, kept)
                print(f"doc_pictures: wrote docs/{name}")
            else:
                faults.append(f"{where} is not what its command makes")
    accounted = set(made_here) | set(MADE_ELSEWHERE) | {"balance.png"}
    for name in sorted(os.listdir(docs)):
        if name.endswith(".png") and name not in accounted:
            faults.append(f"docs/{name}: no command in docs/pictures.md makes it")
    for fault in faults:
        print(f"doc_pictures: {fault}")
    if faults:
        print(f"doc_pictures: {len(faults)} picture(s) in docs/ differ from their commands "
              f"(`scripts/doc_pictures.py . build/app/driftwing --write` makes them again)")
        return 1
    print(f"doc_pictures: {checked} pictures made again, each as docs/ holds it")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
