#!/usr/bin/env python3
"""Writes CHANGELOG.md (Keep a Changelog) in the form of a Debian changelog,
one entry per version, newest first, for the package's documents.

usage: debian_changelog.py CHANGELOG.md MAINTAINER OUTPUT
"""

import datetime
import re
import sys
import textwrap


def main():
    source, maintainer, output = sys.argv[1:4]
    text = open(source, encoding="utf-8").read()
    entries = []
    for block in re.split(r"^## ", text, flags=re.M)[1:]:
        head = re.match(r"(\d+\.\d+\.\d+) - (\d{4}-\d{2}-\d{2})", block)
        if not head:
            continue
        version, date = head.groups()
        lines = []
        for kind, body in re.findall(r"^### (\w+)\n(.*?)(?=^### |\Z)", block, re.M | re.S):
            for item in re.findall(r"^- (.*?)(?=^- |\n\n|\Z)", body, re.M | re.S):
                words = kind + ": " + " ".join(item.split())
                lines.append(textwrap.fill(words, 78, initial_indent="  * ",
                                           subsequent_indent="    "))
        day = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
        entries.append(f"driftwing ({version}) unstable; urgency=medium\n\n" + "\n".join(lines)
                       + f"\n\n -- {maintainer}  {day.strftime('%a, %d %b %Y %H:%M:%S %z')}\n")
    if not entries:
        sys.exit(f"debian_changelog: no versions in {source}")
    open(output, "w", encoding="utf-8").write("\n".join(entries))


if __name__ == "__main__":
    main()
