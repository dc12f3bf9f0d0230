#!/usr/bin/env python3
"""Cuts the page's font down to the glyphs the game can show.

usage: subset_font.py SOURCE_ROOT FONT OUT [DEPFILE]

The glyphs kept: printable ASCII (digits, punctuation, Latin, whatever a
number or a name formats to) and every character of every string literal in
the program's sources, escapes decoded, in both languages. A text added to
the sources later brings its glyphs with it. Everything FreeType reads to
draw them stays as it is (outlines, hinting, the kern table), so a glyph
looks exactly as in the whole font.
"""

import pathlib
import re
import subprocess
import sys
import tempfile

# The folders whose literals can reach the screen.
FOLDERS = ("app", "combat", "drive", "engine", "flow", "levels", "platform", "scene", "upgrades")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]{1,2}|[0-7]{1,3}|.)")
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v", "0": "\0"}


def decode(body):
    """A literal's characters, its escapes decoded (\\x and octal as UTF-8 bytes)."""
    out = bytearray()
    last = 0
    for match in ESCAPE.finditer(body):
        out += body[last:match.start()].encode()
        code = match.group(1)
        if code[0] in "uU":
            out += chr(int(code[1:], 16)).encode()
        elif code[0] == "x":
            out.append(int(code[1:], 16))
        elif code[0] in "01234567" and code != "0":
            out.append(int(code, 8) & 0xFF)
        else:
            out += SIMPLE.get(code, code).encode()
        last = match.end()
    out += body[last:].encode()
    return out.decode("utf-8", errors="ignore")


def shown(c):
    """Whether a character can be drawn (no control character)."""
    return ord(c) >= 0x20 and not 0x7F <= ord(c) < 0xA0


def sources(root):
    for folder in FOLDERS:
        yield from (p for p in sorted((root / folder).rglob("*")) if p.suffix in (".cpp", ".h"))


def characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sources(root):
        text = path.read_text(encoding="utf-8")
        for match in LITERAL.finditer(text):
            chars.update(c for c in decode(match.group(1)) if shown(c))
        # Any other character of the file too: a literal the pattern pairs
        # wrongly (after a '"') still has its glyphs.
        chars.update(c for c in text if ord(c) > 0x7F and shown(c))
    return chars


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    root, font, out = pathlib.Path(sys.argv[1]).resolve(), sys.argv[2], sys.argv[3]
    if len(sys.argv) == 5:
        names = [str(p).replace(" ", "\\ ") for p in sources(root)]
        pathlib.Path(sys.argv[4]).write_text(out.replace(" ", "\\ ") + ": " + " ".join(names) + "\n")
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as text:
        text.write("".join(sorted(characters(root))))
        text.flush()
        subprocess.run(["pyftsubset", font, f"--text-file={text.name}", f"--output-file={out}",
                        "--legacy-kern", "--notdef-outline", "--name-IDs=*", "--name-languages=*",
                        "--drop-tables+=GSUB,GPOS,GDEF,FFTM"], check=True)


if __name__ == "__main__":
    main()
