#!/usr/bin/env python3
"""The docs' figures, kept in step with what makes them.

A figure in README.md or a page of docs/ that the repository or a
measurement decides (a count of runs or skips, a size, a peak, a list of
levels) sits in a marked block, inline or over whole lines:

    <!-- figure:NAME -->26<!-- /figure -->

usage: doc_figures.py ROOT [--write]
  Makes every figure this script can make from the repository and compares
  each block of that NAME with it, naming each that differs (exit 1);
  --write puts the figures in instead. Made from the repository's files:
    cross-build-runs   the rows of tests/web/cross_build_runs.txt
    node-skips         tests/web/node_skips.txt's skips, by their reason
    root-skips         the tests skipped as root, or run as the user nobody
    soak-bounds        the soak's bounds of live objects (tests/app/soak.sh)
    balance-summary    docs/balance.csv's totals and the levels that stand
                       out (scripts/balance_csv.py --summary)
  A block of a name that is none of these, web-sizes or MEASURED fails.

usage: doc_figures.py ROOT --site SITE [--write]
  The same for web-sizes, from a built web page (make web): the page's
  files, their bytes and gzipped bytes (scripts/test-web.sh checks it).

usage: doc_figures.py ROOT --set NAME [--write] < TEXT
  The same for the figure NAME, from TEXT: for those measured by a script
  of their own (MEASURED), which pipes its result here.
"""

import gzip
import os
import re
import subprocess
import sys

# Figures a script of their own measures and writes (--set NAME --write).
MEASURED = {
    "object-peaks": "scripts/object_peaks.sh",
    "cross-build-counts": "scripts/cross_build_check.sh (a count for each run on each build)",
    "cross-build-hashes": "scripts/cross_build_check.sh (the state hashes of one build)",
}
BLOCK = re.compile(r"(<!-- figure:([a-z0-9-]+) -->)(.*?)(<!-- /figure -->)", re.DOTALL)
NUMBER_WORDS = ["no", "one", "two", "three", "four", "five", "six", "seven", "eight",
                "nine", "ten", "eleven", "twelve"]
# node_skips.txt's reasons start with one of these words.
SKIP_KINDS = {"threads": "that need a thread", "files": "of files",
              "controllers": "of game controllers"}
# The page's files as web.md's table groups them.
SITE_ROWS = [
    (["driftwing.wasm"], "`driftwing.wasm` (the game)"),
    (["driftwing.data"], "`driftwing.data` (DejaVu Sans cut to the game's characters, "
                         "preloaded at the path the game asks for)"),
    (["driftwing.js"], "`driftwing.js` (emscripten's glue)"),
    (["index.html", "query.js", "manifest.webmanifest", "service-worker.js"],
     "`index.html`, `query.js` (its query reading), `manifest.webmanifest`, `service-worker.js`"),
    (["icons/"], "`icons/` (192 and 512 pixels, fetched by the manifest and the offline copy)"),
    (["NOTICES.txt"], "`NOTICES.txt` (the licences of what the page carries)"),
]


def words(count):
    return NUMBER_WORDS[count] if count < len(NUMBER_WORDS) else f"{count:,}"


def table_lines(path):
    """A table file's lines that are neither comments nor empty."""
    with open(path, encoding="utf-8") as table:
        return [line.rstrip("\n") for line in table
                if line.strip() and not line.lstrip().startswith("#")]


def cross_build_runs(root):
    return str(len(table_lines(os.path.join(root, "tests/web/cross_build_runs.txt"))))


def node_skips(root):
    kinds = {}
    for line in table_lines(os.path.join(root, "tests/web/node_skips.txt")):
        kind = line.split(None, 1)[1].split(":", 1)[0] if " " in line else "?"
        kinds[kind] = kinds.get(kind, 0) + 1
    parts = [f"{words(count)} {SKIP_KINDS.get(kind, 'of ' + kind)}"
             for kind, count in sorted(kinds.items(), key=lambda item: -item[1])]
    total = sum(kinds.values())
    return f"{words(total)} tests: " + ", ".join(parts)


def root_skips(root):
    """The GoogleTest tests that skip as root (a geteuid() == 0 test in their
    body) and the command-line cases that name a read-only fixture, which
    tests/app/run_case.sh runs as nobody."""
    skipped = []
    tests = os.path.join(root, "tests")
    for folder, _, files in sorted(os.walk(tests)):
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as source:
                text = source.read()
            heads = list(re.finditer(r"^TEST(?:_F|_P)?\((\w+),\s*(\w+)\)", text, re.MULTILINE))
            for check in re.finditer(r"geteuid\(\)\s*==\s*0", text):
                before = [h for h in heads if h.start() < check.start()]
                if before:
                    skipped.append(f"{before[-1][1]}.{before[-1][2]}")
    cases = []
    for line in table_lines(os.path.join(tests, "app/cases.txt")):
        parts = line.split("|")
        if len(parts) > 1 and re.match(r"^[a-z0-9_]+ $", parts[0]) and "readonly" in parts[1]:
            cases.append(f"`app_{parts[0].strip()}`")
    listed = ", ".join(f"`{name}`" for name in skipped)
    case_list = (", ".join(cases[:-1]) + " and " + cases[-1]) if len(cases) > 1 else "".join(cases)
    return (f"{words(len(skipped) + len(cases))} tests that use a read-only folder or file "
            f"would find none as root: {listed} "
            f"{'is' if len(skipped) == 1 else 'are'} skipped, and the cases {case_list}")


def soak_bounds(root):
    with open(os.path.join(root, "tests/app/soak.sh"), encoding="utf-8") as soak:
        text = soak.read()
    bound = {name: int(re.search(rf"^{name}=(\d+)", text, re.MULTILINE)[1])
             for name in ("BARE_BOUND", "MAXED_BOUND")}
    return f"{bound['BARE_BOUND']:,} objects bare and {bound['MAXED_BOUND']:,} with every upgrade"


def balance_summary(root):
    return subprocess.run(
        [sys.executable, os.path.join(root, "scripts/balance_csv.py"), "--summary",
         os.path.join(root, "docs/balance.csv")],
        capture_output=True, text=True, check=True).stdout.rstrip("\n")


# What differs from one build to the next, with what the table counts in its
# place: the service worker's version (a hash of every file) and the id that
# emscripten's file packager gives the preloaded data.
UNIQUE_TO_A_BUILD = [
    # (after the game's version, which the table may count as it is)
    (rb"'driftwing-((?:[0-9]+\.)*[0-9]+-)?[0-9a-f]{16}'", rb"'driftwing-\g<1>" + b"0" * 16 + b"'"),
    (rb'"package_uuid":"[0-9a-f-]{36}"', b'"package_uuid":"' + b"0" * 36 + b'"'),
]


def build_paths(site):
    """The folders whose absolute paths the web build writes into its files
    (the site's into driftwing.js, the libraries' cache into driftwing.wasm
    through their source files' names), each with the name that the table
    counts in its place, so that the sizes are those of any checkout."""
    cache = os.environ.get("DRIFTWING_WEB_CACHE",
                           os.path.join(os.path.expanduser("~"), ".cache/driftwing-web"))
    return [(os.path.realpath(site).encode(), b"build-web"),
            (os.path.realpath(cache).encode(), b"~/.cache/driftwing-web")]


def web_sizes(site):
    """web.md's size table: each group of the page's files, raw and gzipped at
    the highest level with no name or time in the header, as a host would
    serve it pre-compressed; the build's own paths as build_paths() counts
    them, and UNIQUE_TO_A_BUILD as zeros."""
    paths_written = build_paths(site)
    rows = []
    total_gzipped = 0
    grouped = [name for names, _ in SITE_ROWS for name in names] + ["cmake/"]
    others = sorted(
        path for path in (os.path.relpath(os.path.join(folder, name), site)
                          for folder, _, files in os.walk(site) for name in files)
        if not any(path == g or (g.endswith("/") and path.startswith(g)) for g in grouped))
    for names, label in SITE_ROWS + [([name], f"`{name}` (in no row of doc_figures.py's)")
                                     for name in others]:
        paths = []
        for name in names:
            path = os.path.join(site, name)
            if not os.path.exists(path):
                rows.append(f"| `{name}` (missing from the page) | - | - |")
            elif name.endswith("/"):
                paths += sorted(os.path.join(path, f) for f in os.listdir(path))
            else:
                paths.append(path)
        raw = packed = 0
        for path in paths:
            with open(path, "rb") as file:
                data = file.read()
            for written, counted in paths_written:
                data = data.replace(written, counted)
            for varying, fixed in UNIQUE_TO_A_BUILD:
                data = re.sub(varying, fixed, data)
            raw += len(data)
            packed += len(gzip.compress(data, compresslevel=9, mtime=0))
        total_gzipped += packed
        rows.append(f"| {label} | {raw:,} | {packed:,} |")
    return "\n".join([
        f"Its size, gzipped as a web host sends it ({total_gzipped / 1e6:.3f} MB in all, "
        "the icons included):",
        "",
        "| file | bytes | gzipped |",
        "|---|---|---|",
    ] + rows)


def docs(root):
    folder = os.path.join(root, "docs")
    return [os.path.join(root, "README.md")] + sorted(
        os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".md"))


def block_text(old, new):
    """NEW as the block holds it: a block over whole lines keeps its lines."""
    if old.startswith("\n"):
        return "\n" + new + "\n"
    return new


def compare(root, figures, write, known):
    """Each block whose figure is in FIGURES against it (or rewritten); every
    block's name must be KNOWN. Returns the faults."""
    faults = []
    seen = set()
    for doc in docs(root):
        with open(doc, encoding="utf-8") as file:
            text = file.read()
        where = os.path.relpath(doc, root)

        def mend(match):
            name, held = match[2], match[3]
            line = text.count("\n", 0, match.start()) + 1
            if name not in known:
                faults.append(f"{where}:{line}: no figure is named {name}")
                return match[0]
            if name not in figures:
                return match[0]
            seen.add(name)
            wanted = block_text(held, figures[name])
            if held != wanted:
                if write:
                    print(f"doc_figures: {where}:{line}: {name} written")
                    return match[1] + wanted + match[4]
                faults.append(f"{where}:{line}: {name} says\n{held.strip()}\n"
                              f"  but it is\n{figures[name]}")
            return match[0]

        mended = BLOCK.sub(mend, text)
        if write and mended != text:
            with open(doc, "w", encoding="utf-8") as file:
                file.write(mended)
    for name in sorted(set(figures) - seen):
        faults.append(f"no doc holds the figure {name}")
    return faults


def main(argv):
    args = argv[1:]
    if not args or args[0].startswith("-"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = os.path.abspath(args.pop(0))
    write = "--write" in args
    args = [a for a in args if a != "--write"]
    known = {"cross-build-runs", "node-skips", "root-skips", "soak-bounds", "balance-summary",
             "web-sizes"}
    known |= set(MEASURED)
    if args[:1] == ["--set"] and len(args) == 2:
        if args[1] not in MEASURED:
            print(f"doc_figures: {args[1]} is not a measured figure "
                  f"({', '.join(sorted(MEASURED))})", file=sys.stderr)
            return 2
        figures = {args[1]: sys.stdin.read().rstrip("\n")}
    elif args[:1] == ["--site"] and len(args) == 2:
        figures = {"web-sizes": web_sizes(args[1])}
    elif not args:
        figures = {
            "cross-build-runs": cross_build_runs(root),
            "node-skips": node_skips(root),
            "root-skips": root_skips(root),
            "soak-bounds": soak_bounds(root),
            "balance-summary": balance_summary(root),
        }
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = compare(root, figures, write, known)
    for fault in faults:
        print(f"doc_figures: {fault}")
    if faults:
        if args[:1] == ["--set"]:
            how = f"{MEASURED[args[1]]} measures it; `--set {args[1]} --write` puts it in"
        else:
            how = f"`scripts/doc_figures.py . {' '.join(args + ['--write'])}` puts them in"
        print(f"doc_figures: {len(faults)} figure(s) in the docs differ from what makes them; "
              + how)
        return 1
    print(f"doc_figures: the docs hold {', '.join(sorted(figures))} as made")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
