#!/usr/bin/env python3
"""Checks NOTICES.md against what the web page's build really links.

The page's program is linked again, into a temporary folder, with the very
command its CMake tree holds and wasm-ld's --trace, which names every object
file and archive member the link takes. Those from outside the build tree
(the web libraries' prefix and Emscripten's system libraries), the font the
link preloads, Emscripten's JavaScript runtime and the folders of the
prefix's headers that the program's own objects include are the parts the
page carries. Every one must be named by an entry's "Carried as" line, and
every name there must be carried; an entry's Debian version must be the one
built (the prefix's list of source versions, or the installed package).

usage: notices_check.py NOTICES_FILE WEB_CMAKE_TREE SITE_FOLDER
Prints each fault and exits 1 when there is one; prints what it found.
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

PROGRAM = "driftwing.js"
RUNTIME = "emscripten runtime"


def entries(notices):
    """(name, carried names, (kind, package, version) or None) of each entry."""
    found = []
    for block in re.split(r"^## ", notices.read_text(), flags=re.M)[1:]:
        name = block.split("\n", 1)[0].strip()
        carried = re.search(r"^- Carried as: (.*)$", block, re.M)
        if not carried:
            continue  # the game's own licence
        version = re.search(r"\(Debian (source package|package) (\S+) ([^)\s]+)\)", block)
        found.append((name, re.findall(r"`([^`]+)`", carried.group(1)),
                      version.groups() if version else None))
    return found


def link_command(tree, site):
    """The page's link command, as its CMake tree runs it."""
    out = subprocess.run(["ninja", "-C", str(tree), "-t", "commands", str(site / PROGRAM)],
                         check=True, capture_output=True, text=True).stdout
    return out.strip().split("\n")[-1]


def traced_inputs(command, tree, site):
    """The link's inputs, as wasm-ld's --trace names them."""
    with tempfile.TemporaryDirectory() as scratch:
        output = str(site / PROGRAM)
        if output not in command:
            sys.exit(f"notices_check: the link command does not write {output}")
        command = command.replace(f"-o {output}", f"-o {scratch}/{PROGRAM} -Wl,--trace")
        run = subprocess.run(command, shell=True, capture_output=True, text=True, cwd=tree)
        if run.returncode != 0:
            sys.exit(f"notices_check: the page's link failed again:\n{run.stderr}")
        return [line.strip() for line in run.stdout.split("\n") if line.strip()]


def header_folders(tree, prefix):
    """The folders of the prefix's headers that the program's own objects include."""
    deps = subprocess.run(["ninja", "-C", str(tree), "-t", "deps"], check=True,
                          capture_output=True, text=True).stdout
    folders, ours = set(), False
    include = str(prefix / "include") + "/"
    for line in deps.split("\n"):
        if line and not line.startswith(" "):
            target = line.split(":", 1)[0]
            # The tests and the node program are no part of the page.
            ours = not target.startswith("tests/") and "driftwing_node.dir" not in target
        elif ours and line.strip().startswith(include):
            folders.add("include/" + line.strip()[len(include):].split("/", 1)[0])
    return folders


def carried(tree, site, prefix):
    command = link_command(tree, site)
    parts = {RUNTIME} if re.search(r"(^|[/ ])em\+\+ ", command) else set()
    for source in re.findall(r"--preload-file (\S+?)@", command):
        parts.add(os.path.basename(source))
    build = str(tree.resolve()) + "/"
    for line in traced_inputs(command, tree, site):
        member = re.fullmatch(r"(.*\.a)\((.*)\)", line)
        if not member:
            continue  # an object of our own, given to the link by name
        archive = member.group(1)
        if not os.path.isabs(archive) or os.path.abspath(archive).startswith(build):
            continue  # one of our own libraries
        name = os.path.basename(archive)
        parts.add(name)
        parts.add(f"{name}({member.group(2)})")
    return parts | header_folders(tree, prefix)


def built_versions(prefix):
    """The prefix's source packages and their versions, as setup-web.sh built them."""
    versions = {}
    for line in (prefix / ".complete").read_text().split("\n"):
        if line.strip():
            package, version = line.split()
            versions[package] = version
    return versions


def installed_version(package):
    run = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True,
                         text=True)
    return run.stdout if run.returncode == 0 else None


def main():
    notices, tree, site = (Path(a).resolve() for a in sys.argv[1:4])
    cache = (tree / "CMakeCache.txt").read_text()
    prefix = Path(re.search(r"^CMAKE_FIND_ROOT_PATH:\w+=(.*)$", cache, re.M).group(1))
    parts = carried(tree, site, prefix)
    listed = entries(notices)
    faults = []
    named = set()
    for name, names, version in listed:
        for part in names:
            named.add(part)
            if part not in parts:
                faults.append(f"the entry \"{name}\" names {part}, which no build carries")
        if version:
            kind, package, stated = version
            built = (built_versions(prefix).get(package) if kind == "source package"
                     else installed_version(package))
            if built != stated:
                faults.append(f"the entry \"{name}\" says {package} {stated}; built: {built}")
    # An archive member stands for itself only where an entry names it.
    for part in sorted(p for p in parts if "(" not in p):
        if part not in named:
            faults.append(f"{part} is carried by the page and has no entry in {notices.name}")
    print(f"notices_check: the page carries {', '.join(sorted(p for p in parts if '(' not in p))}")
    for fault in faults:
        print(f"FAIL: {fault}")
    if faults:
        return 1
    print(f"notices_check: {len(listed)} entries, each carried, and every part has one")
    return 0


if __name__ == "__main__":
    sys.exit(main())
