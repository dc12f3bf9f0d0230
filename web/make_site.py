#!/usr/bin/env python3
"""Writes the web page's own files beside the program's in the site folder:
the page, its manifest (with the game's version), the notices we owe for
what the page carries (NOTICES.txt, named by the page's rel="license" link),
its icons (drawn here, in the game's look: the
player's hull in neon outline on the dark star field) and the service
worker, whose list of files and version (a hash of them all) are filled in
last, so that any change to the page reaches a phone that has it cached.

usage: make_site.py WEB_SOURCE_FOLDER SITE_FOLDER VERSION NOTICES_FILE
       make_site.py --icons FOLDER   (the icons alone, for the desktop's install)
"""

import hashlib
import json
import math
import random
import shutil
import struct
import sys
import zlib
from pathlib import Path

COPIED = ["index.html", "query.js"]
MANIFEST = "manifest.webmanifest"
NOTICES = "NOTICES.txt"
PROGRAM = ["driftwing.js", "driftwing.wasm", "driftwing.data"]
ICON_SIZES = [192, 512]

SPACE = (0.012, 0.012, 0.035)  # the background's colour
CYAN = (0.3, 0.95, 1.0)        # the UI's accent
# The player's hull and cockpit (scene/Art.cpp), in ship units, y up.
HULL = [(0, 0.5), (0.42, -0.4), (0.14, -0.22), (0, -0.3), (-0.14, -0.22), (-0.42, -0.4)]
COCKPIT = [(0, 0.2), (0.07, 0), (0, -0.08), (-0.07, 0)]
FLAME = [(-0.09, -0.27), (0.09, -0.27), (0, -0.62)]
SHIP_SCALE = 0.62  # of the icon's side per ship unit: inside a maskable icon's safe circle


def sub_filtered(row):
    """A row under PNG's Sub filter: each byte less the byte one pixel (3 bytes)
    to its left, which the smooth glow compresses far better (a fifth less)."""
    return bytes([1] + [(row[i] - (row[i - 3] if i >= 3 else 0)) & 0xFF for i in range(len(row))])


def png(width, height, rows):
    """A PNG file's bytes of 8-bit RGB rows."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(sub_filtered(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def segment_distance(p, a, b):
    ax, ay = p[0] - a[0], p[1] - a[1]
    bx, by = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, (ax * bx + ay * by) / (bx * bx + by * by)))
    return math.hypot(ax - bx * t, ay - by * t)


def signed_distance(p, polygon):
    """Distance to the polygon's outline, negative inside."""
    inside = False
    d = float("inf")
    for i, a in enumerate(polygon):
        b = polygon[i - 1]
        d = min(d, segment_distance(p, a, b))
        if (a[1] > p[1]) != (b[1] > p[1]) and p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0]:
            inside = not inside
    return -d if inside else d


def coverage(d, pixel):
    """How much of a pixel lies inside an edge at signed distance d."""
    return max(0.0, min(1.0, 0.5 - d / pixel))


def blend(colour, over, amount):
    return tuple(c + (o - c) * amount for c, o in zip(colour, over))


def icon(size):
    pixel = 1.0 / (size * SHIP_SCALE)  # one pixel in ship units
    outline = 0.035
    stars = random.Random(7)
    star_at = {(stars.randrange(size), stars.randrange(size)): stars.uniform(0.3, 0.9)
               for _ in range(size // 6)}
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # Ship units, y up, the ship a little above the centre.
            p = ((x + 0.5 - size / 2) * pixel, (size / 2 - y - 0.5) * pixel + 0.06)
            # A faint glow towards the centre, as the arena's light.
            r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / size
            colour = blend(SPACE, (0.04, 0.06, 0.16), max(0.0, 1 - 2 * r))
            if (x, y) in star_at:
                colour = blend(colour, (0.85, 0.9, 1.0), star_at[(x, y)])
            flame = signed_distance(p, FLAME)
            colour = blend(colour, (0.75, 0.97, 1.0), coverage(flame, pixel) * 0.85)
            hull = signed_distance(p, HULL)
            colour = blend(colour, CYAN, 0.55 * math.exp(-(abs(hull) / 0.09) ** 2))
            colour = blend(colour, (1, 1, 1), coverage(hull, pixel) * 0.18)
            colour = blend(colour, CYAN, coverage(abs(hull) - outline, pixel))
            colour = blend(colour, (1, 1, 1), coverage(signed_distance(p, COCKPIT), pixel) * 0.9)
            row.extend(round(max(0.0, min(1.0, c)) * 255) for c in colour)
        rows.append(row)
    return png(size, size, rows)


def write_icons(site):
    folder = site / "icons"
    folder.mkdir(parents=True, exist_ok=True)
    for size in ICON_SIZES:
        target = folder / f"icon-{size}.png"
        # Drawn again only when this drawing changes (it takes seconds).
        if not target.exists() or target.stat().st_mtime < Path(__file__).stat().st_mtime:
            target.write_bytes(icon(size))
    return [f"icons/icon-{size}.png" for size in ICON_SIZES]


def main():
    if sys.argv[1] == "--icons":
        write_icons(Path(sys.argv[2]))
        return
    source, site, version, notices = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3], Path(sys.argv[4])
    site.mkdir(parents=True, exist_ok=True)
    for name in COPIED:
        shutil.copyfile(source / name, site / name)
    # The page's loading bar counts the program's and the data's bytes
    # against their sizes, when a compressed response does not tell them.
    sizes = {name: (site / name).stat().st_size for name in PROGRAM if name != "driftwing.js"}
    page = (site / "index.html").read_text()
    (site / "index.html").write_text(page.replace("/*SIZES*/{}", json.dumps(sizes)))
    manifest = (source / MANIFEST).read_text().replace("__GAME_VERSION__", version)
    (site / MANIFEST).write_text(manifest)
    shutil.copyfile(notices, site / NOTICES)
    files = COPIED + [MANIFEST, NOTICES] + PROGRAM + write_icons(site)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (source / "service-worker.js").read_text()
    worker = worker.replace("__VERSION__", version + "-" + digest.hexdigest()[:16])
    worker = worker.replace("__FILES__", json.dumps(["./"] + files))
    (site / "service-worker.js").write_text(worker)


if __name__ == "__main__":
    main()
