#!/usr/bin/env python3
"""Writes the web page as a zip for any web host: driftwing-web-VERSION.zip
with the folder driftwing/ (every file the service worker keeps, and the
worker) and HOSTING.md beside it. The same site gives the same bytes: the
entries in a fixed order with a fixed time.

usage: web_dist.py SITE_FOLDER HOSTING_FILE OUTPUT_FOLDER
Prints the zip's path.
"""

import json
import re
import sys
import zipfile
from pathlib import Path

FOLDER = "driftwing"
WORKER = "service-worker.js"
STAMP = (2020, 1, 1, 0, 0, 0)


def entry(archive, name, data):
    info = zipfile.ZipInfo(name, STAMP)
    info.external_attr = 0o644 << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    archive.writestr(info, data, compresslevel=9)


def main():
    site, hosting, output = (Path(a) for a in sys.argv[1:4])
    cache = (site / "cmake" / "CMakeCache.txt").read_text()
    version = re.search(r"^CMAKE_PROJECT_VERSION:\w+=(.*)$", cache, re.M).group(1)
    worker = (site / WORKER).read_text()
    files = json.loads(re.search(r"^const FILES = (\[.*\]);$", worker, re.M).group(1))
    files = [f for f in files if f != "./"] + [WORKER]
    output.mkdir(parents=True, exist_ok=True)
    target = output / f"driftwing-web-{version}.zip"
    with zipfile.ZipFile(target, "w") as archive:
        entry(archive, "HOSTING.md", hosting.read_bytes())
        for name in sorted(files):
            entry(archive, f"{FOLDER}/{name}", (site / name).read_bytes())
    print(target)


if __name__ == "__main__":
    main()
