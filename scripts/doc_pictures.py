#!/usr/bin/env python3
"""Every picture in docs/ made again from its command, and compared byte
for byte.

usage: doc_pictures.py ROOT PROGRAM [--write]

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
"""

import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

SIZE = "540x960"
# Pictures that no headless command makes, and what makes and checks them.
MADE_ELSEWHERE = {
    "screen-paused.png": "scripts/window_checks.sh (a real window's pause veil, under Xvfb)",
    "web-menu-540x960.png": "node tests/web/browser_test.mjs build-web --shots docs",
    "web-ships-540x960.png": "node tests/web/browser_test.mjs build-web --shots docs",
    "web-fight-540x960.png": "node tests/web/browser_test.mjs build-web --shots docs",
    "web-menu-1080x2400.png": "node tests/web/browser_test.mjs build-web --shots docs",
    "web-ships-1080x2400.png": "node tests/web/browser_test.mjs build-web --shots docs",
    "web-fight-1080x2400.png": "node tests/web/browser_test.mjs build-web --shots docs",
    "web-sideways-960x540.png": "node tests/web/browser_test.mjs build-web --shots docs",
}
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


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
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
