#!/usr/bin/env python3
"""Checks that the docs name only what exists.

usage: docs_check.py ROOT [PROGRAM] [DOC...]

Reads README.md and docs/*.md under ROOT (or the DOCs given) and fails,
naming each, on:
  - a link or an image (](target), src="target") whose file is missing;
  - a path in backticks whose first part is a folder or file of ROOT
    (`flow/Adv.cpp`, `tests/support/`, `engine/SimulatedAds` for its .h or
    .cpp), or a bare source file name (`Scene.h`) that no file has;
  - a `make TARGET` that the Makefile does not define;
  - a fenced layout line, "FOLDER/   what it holds", that names files of
    FOLDER (scripts/, web/) but not each of its source files exactly once;
  - with PROGRAM, an option of driftwing that `PROGRAM --help` does not
    list: every --option in a code span or fenced line that starts with
    `driftwing` (or a path ending in it) or with an option itself, and in
    the ARGS="..." of a make command.
Paths of other places (build/, ~/..., /dev/full), of what set-up makes
(node_modules) and other programs' options are left alone.
"""

import os
import re
import subprocess
import sys

SOURCE_EXTENSIONS = (".h", ".cpp", ".sh", ".py", ".mjs", ".cmake")
SKIPPED_FOLDERS = {".git", "node_modules"}
OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")
ENV_ASSIGNMENT = re.compile(r"^[A-Z_][A-Z0-9_]*=\S*$")


def spans(text):
    """(line number, text) of every inline code span and fenced line."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            yield number, line.strip()
        else:
            for span in re.findall(r"`([^`]+)`", line):
                yield number, span.strip()


def links(text):
    for number, line in enumerate(text.splitlines(), 1):
        for target in re.findall(r"\]\(([^)\s]+)\)|src=\"([^\"]+)\"", line):
            yield number, target[0] or target[1]


def source_names(root):
    names = set()
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [s for s in subfolders
                         if s not in SKIPPED_FOLDERS and not s.startswith("build")]
        names.update(files)
    return names


def make_targets(root):
    with open(os.path.join(root, "Makefile"), encoding="utf-8") as makefile:
        text = makefile.read()
    return set(re.findall(r"^([A-Za-z][\w-]*)\s*:(?!=)", text, re.MULTILINE))


def program_options(program):
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True,
                               check=True).stdout
    return set(OPTION.findall(help_text))


def command_words(span):
    """The span's words, the environment settings before its command left out."""
    words = span.split()
    while words and ENV_ASSIGNMENT.match(words[0]):
        words.pop(0)
    return words


def is_driftwing_command(span):
    words = command_words(span)
    if not words:
        return False
    first = words[0]
    return first.startswith("--") or first == "driftwing" or first.endswith("/driftwing")


def path_exists(root, path):
    full = os.path.join(root, path)
    return (os.path.exists(full) or os.path.exists(full + ".h")
            or os.path.exists(full + ".cpp"))


def fenced_lines(text):
    """(line number, line) of every fenced line."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
        elif fenced:
            yield number, line


def layout_faults(root, where, text):
    """A layout line that names some of its folder's files names each once."""
    faults = []
    for number, line in fenced_lines(text):
        match = re.match(r"^([a-z][\w-]*)/\s+(.+)$", line)
        folder = os.path.join(root, match[1]) if match else None
        if not folder or not os.path.isdir(folder):
            continue
        files = sorted(name for name in os.listdir(folder)
                       if name.endswith(SOURCE_EXTENSIONS)
                       and os.path.isfile(os.path.join(folder, name)))
        words = [word.strip("()[],;:\"'") for word in match[2].split()]
        counts = {name: words.count(name) for name in files}
        if not any(counts.values()):
            continue
        twice = [f"{name} {count} times" for name, count in counts.items() if count > 1]
        missing = [name for name, count in counts.items() if count == 0]
        if twice or missing:
            faults.append(f"{where}:{number}: the layout line of {match[1]}/ names "
                          + "; leaves out ".join(filter(None, [", ".join(twice) or "each once",
                                                                ", ".join(missing)])))
    return faults


def check(root, docs, options):
    top = {entry for entry in os.listdir(root) if not entry.startswith("build")}
    names = source_names(root)
    targets = make_targets(root)
    faults = []
    for doc in docs:
        with open(doc, encoding="utf-8") as file:
            text = file.read()
        where = os.path.relpath(doc, root)
        faults += layout_faults(root, where, text)
        for number, target in links(text):
            if re.match(r"^[a-z]+:", target) or target.startswith("#"):
                continue
            path = os.path.normpath(os.path.join(os.path.dirname(doc), target.split("#")[0]))
            if not os.path.exists(path):
                faults.append(f"{where}:{number}: no such file: {target}")
        block_is_driftwing = False
        for number, span in spans(text):
            for word in span.split():
                word = word.strip("()[],;:\"'")
                if word.startswith("./"):
                    word = word[2:]
                made_by_setup = SKIPPED_FOLDERS & set(word.split("/"))  # node_modules
                if ("/" in word and word.split("/")[0] in top and "*" not in word
                        and not made_by_setup):
                    if not path_exists(root, word.rstrip("/")):
                        faults.append(f"{where}:{number}: no such path: {word}")
                elif "/" not in word and word.endswith(SOURCE_EXTENSIONS) and word not in names:
                    faults.append(f"{where}:{number}: no file is named {word}")
            for target in re.findall(r"(?:^|\s)make\s+([a-z][\w-]*)(?![\w=-])", span):
                if target not in targets:
                    faults.append(f"{where}:{number}: the Makefile has no target {target}")
            arguments = re.search(r"ARGS=\"([^\"]*)\"", span)
            if options is not None and (is_driftwing_command(span) or arguments):
                for option in OPTION.findall(span if not arguments else arguments[1]):
                    if option not in options:
                        faults.append(f"{where}:{number}: driftwing has no option {option}")
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    program = argv[2] if len(argv) > 2 else None
    docs = argv[3:] or [os.path.join(root, "README.md")] + sorted(
        os.path.join(root, "docs", name) for name in os.listdir(os.path.join(root, "docs"))
        if name.endswith(".md"))
    options = program_options(program) if program else None
    faults = check(root, docs, options)
    for fault in faults:
        print(fault)
    if faults:
        print(f"docs_check: {len(faults)} name(s) in the docs that do not exist")
        return 1
    print(f"docs_check: every file, make target and option named in {len(docs)} docs exists")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
