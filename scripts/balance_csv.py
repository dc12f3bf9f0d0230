#!/usr/bin/env python3
"""The balance report's table, from the runs of scripts/balance.sh.

Reads lines of "LEVEL SEED REPORT" (REPORT the headless run's JSON line)
and prints a CSV, a row a level:
  level               1 to 100
  runs                runs of the level (one a seed)
  win_rate            share of the runs that won the level (0 to 1)
  median_win_seconds  median game time from the level's start to its win,
                      over the won runs, earlier lives' attempts included;
                      empty when none won
  mean_deaths         the player's deaths a run (a lost run has 5)
  unfinished          runs stopped by the frame cap, neither won nor lost
Then prints to stderr the levels that stand out (thresholds below), as
the table's cells say. With --summary, reads such a table (docs/balance.csv)
and prints what docs/balance.md's figure block holds: the totals and the
levels that stand out.
"""

import json
import statistics
import sys

# A level stands out as too hard when the bot wins it in under half of its
# runs, and as too easy when it is won at the first attempt in every run
# and in under a quarter of the median time to win over all the levels.
HARD_WIN_RATE = 0.5
EASY_TIME_SHARE = 0.25
FINAL_SCREEN = "LostAllLIvesOrWonTheGameContainer"


def read_runs(path):
    levels = {}
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            parts = line.split(" ", 2)
            if len(parts) != 3:
                sys.exit(f"balance_csv: {path}:{number}: not LEVEL SEED REPORT")
            try:
                report = json.loads(parts[2])
                levels.setdefault(int(parts[0]), []).append(report)
            except ValueError as e:
                sys.exit(f"balance_csv: {path}:{number}: {e}")
    return levels


def row(level, reports):
    won = [r for r in reports if r["levels_won"] > 0]
    lost = [r for r in reports if not r["levels_won"] and FINAL_SCREEN in r["screens"]]
    times = [r["sim_seconds"] for r in won]
    return {
        "level": level,
        "runs": len(reports),
        "win_rate": len(won) / len(reports),
        "median_win_seconds": statistics.median(times) if times else None,
        "mean_deaths": statistics.mean(r["deaths"] for r in reports),
        "unfinished": len(reports) - len(won) - len(lost),
    }


def cell(value):
    if value is None:
        return ""
    return f"{value:.3g}" if isinstance(value, float) else str(value)


COLUMNS = ["level", "runs", "win_rate", "median_win_seconds", "mean_deaths", "unfinished"]


def read_table(lines):
    """The table's rows as printed (each value as its cell says), so that what
    stands out is the same from the runs and from docs/balance.csv."""
    rows = []
    for line in list(lines)[1:]:
        cells = dict(zip(COLUMNS, line.strip().split(",")))
        rows.append({
            "level": int(cells["level"]),
            "runs": int(cells["runs"]),
            "win_rate": float(cells["win_rate"]),
            "median_win_seconds": float(cells["median_win_seconds"])
                                  if cells["median_win_seconds"] else None,
            "mean_deaths": float(cells["mean_deaths"]),
            "unfinished": int(cells["unfinished"]),
        })
    return rows


def stand_out(rows):
    """(the median time to win over the levels, the too hard, the too easy)."""
    times = [r["median_win_seconds"] for r in rows if r["median_win_seconds"] is not None]
    typical = statistics.median(times) if times else 0
    hard = [r for r in rows if r["win_rate"] < HARD_WIN_RATE]
    easy = [r for r in rows if r["mean_deaths"] == 0 and r["median_win_seconds"] is not None
            and r["median_win_seconds"] < EASY_TIME_SHARE * typical]
    return typical, hard, easy


def hard_list(hard):
    return ", ".join(f"{r['level']} ({r['win_rate']:.0%})" for r in hard) or "none"


def easy_list(easy):
    return ", ".join(f"{r['level']} ({r['median_win_seconds']:.1f} s)" for r in easy) or "none"


def summary(rows):
    """What docs/balance.md says of the table, in Markdown (its figure block)."""
    typical, hard, easy = stand_out(rows)
    runs = sum(r["runs"] for r in rows)
    won = sum(r["win_rate"] * r["runs"] for r in rows)
    deaths = sum(r["mean_deaths"] * r["runs"] for r in rows)
    always = sum(1 for r in rows if r["win_rate"] == 1)
    return "\n".join([
        f"- Over the {len(rows)} levels: {won / runs:.0%} of the {runs:,} runs won, "
        f"{deaths / runs:.1f} deaths a run, {always} levels won in every run; "
        f"the median time to win over the levels {typical:.1f} s.",
        f"- Too hard (won in under half the runs): {hard_list(hard)}.",
        f"- Too easy (never a death, won in under a quarter of that time): {easy_list(easy)}.",
    ])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--summary":
        with open(sys.argv[2], encoding="utf-8") as table:
            print(summary(read_table(table)))
        return
    if len(sys.argv) != 2:
        sys.exit("usage: balance_csv.py RUNS | balance_csv.py --summary CSV")
    lines = [",".join(COLUMNS)]
    for level, reports in sorted(read_runs(sys.argv[1]).items()):
        r = row(level, reports)
        lines.append(",".join(cell(r[c]) for c in COLUMNS))
    print("\n".join(lines))

    typical, hard, easy = stand_out(read_table(lines))
    print(f"balance: median time to win over the levels {typical:.1f} s", file=sys.stderr)
    print(f"balance: too hard (won in under half the runs): {hard_list(hard)}", file=sys.stderr)
    print("balance: too easy (never a death, won in under a quarter of that): "
          + easy_list(easy), file=sys.stderr)


if __name__ == "__main__":
    main()
