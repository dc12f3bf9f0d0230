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
Then prints to stderr the levels that stand out (thresholds below).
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
        "first_try": all(r["deaths"] == 0 for r in reports),
    }


def cell(value):
    if value is None:
        return ""
    return f"{value:.3g}" if isinstance(value, float) else str(value)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: balance_csv.py RUNS")
    rows = [row(level, reports) for level, reports in sorted(read_runs(sys.argv[1]).items())]
    columns = ["level", "runs", "win_rate", "median_win_seconds", "mean_deaths", "unfinished"]
    print(",".join(columns))
    for r in rows:
        print(",".join(cell(r[c]) for c in columns))

    times = [r["median_win_seconds"] for r in rows if r["median_win_seconds"] is not None]
    typical = statistics.median(times) if times else 0
    hard = [r for r in rows if r["win_rate"] < HARD_WIN_RATE]
    easy = [r for r in rows if r["first_try"] and r["median_win_seconds"] is not None
            and r["median_win_seconds"] < EASY_TIME_SHARE * typical]
    print(f"balance: median time to win over the levels {typical:.1f} s", file=sys.stderr)
    print("balance: too hard (won in under half the runs): "
          + (", ".join(f"{r['level']} ({r['win_rate']:.0%})" for r in hard) or "none"),
          file=sys.stderr)
    print("balance: too easy (never a death, won in under a quarter of that): "
          + (", ".join(f"{r['level']} ({r['median_win_seconds']:.1f} s)" for r in easy) or "none"),
          file=sys.stderr)


if __name__ == "__main__":
    main()
