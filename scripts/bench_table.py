#!/usr/bin/env python3
"""Runs every benchmark program given and prints their results as one table.

Each row is one benchmark: its program, its name, its time (the median of
its repetitions where it has them, else its one run) and its counters.
Extra arguments after `--` go to every program (e.g. --benchmark_min_time).
"""

import json
import os
import subprocess
import sys

# Fields of a Google Benchmark result that are not counters.
NOT_COUNTERS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type",
    "repetitions", "repetition_index", "threads", "iterations", "real_time",
    "cpu_time", "time_unit", "aggregate_name", "aggregate_unit", "label",
    "error_occurred", "error_message",
}


def results(program, extra):
    out = subprocess.run([program, "--benchmark_format=json", *extra],
                         check=True, capture_output=True, text=True).stdout
    rows = []
    for r in json.loads(out)["benchmarks"]:
        aggregate = r.get("aggregate_name")
        if r.get("run_type") == "aggregate" and aggregate != "median":
            continue
        if r.get("run_type") == "iteration" and r.get("repetitions", 1) > 1:
            continue  # its median stands for it
        name = r["run_name"] if aggregate else r["name"]
        counters = {k: v for k, v in r.items() if k not in NOT_COUNTERS}
        rows.append((name, r["real_time"], r["time_unit"], counters))
    return rows


def number(v):
    return f"{v:.3g}" if abs(v) < 1000 else f"{v:,.0f}"


def main(argv):
    split = argv.index("--") if "--" in argv else len(argv)
    programs, extra = argv[:split], argv[split + 1:]
    table = [("program", "benchmark", "time", "counters")]
    for program in programs:
        for name, time, unit, counters in results(program, extra):
            shown = "  ".join(f"{k}={number(v)}" for k, v in sorted(counters.items()))
            table.append((os.path.basename(program), name, f"{number(time)} {unit}", shown))
    widths = [max(len(row[c]) for row in table) for c in range(3)]
    for k, row in enumerate(table):
        print("  ".join(row[c].ljust(widths[c]) for c in range(3)) + "  " + row[3])
        if k == 0:
            print("  ".join("-" * w for w in widths) + "  --------")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
