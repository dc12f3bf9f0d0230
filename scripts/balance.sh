#!/usr/bin/env bash
# The balance report. The bot plays each of the hundred levels from its
# start (--start-level L --until-level-ends: to the level's win or the last
# of its 5 lives) with a typical player's upgrades for that level
# (--upgrade all=typical, upgrades/TypicalLoadout.h) on the ship it picks
# from the menu (the first button, SuperShield), with SEEDS seeds a level,
# in parallel over JOBS cores. Writes OUT/balance.csv (scripts/balance_csv.py
# says what each column holds) and plots it to OUT/balance.png with gnuplot.
#
# Into the repository's docs, it also writes docs/balance.md's figure block
# (the totals and the levels that stand out, scripts/doc_figures.py).
#
# usage: scripts/balance.sh [PROGRAM]   (default build/app/driftwing)
#   SEEDS (default 20), JOBS (default nproc), OUT (default the repository's docs)
#        scripts/balance.sh --plot CSV PNG   plots a table made before
#   (the docs check plots docs/balance.csv again to check docs/balance.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# plot CSV PNG: the table's two charts, each level's runs in the title.
plot() {
  local csv=$1 png=$2 seeds
  seeds=$(awk -F, 'NR == 2 { print $2 }' "$csv")
  gnuplot <<PLOT
set terminal pngcairo size 1200,700 font "DejaVu Sans,10"
set output "$png"
set datafile separator ","
set key autotitle columnhead
set multiplot layout 2,1 title "The bot on each level from its start, with a typical player's upgrades ($seeds seeds a level)"
set xrange [0.5:100.5]
set xtics 10
set mxtics 10
set grid xtics ytics
set style fill solid 0.6 noborder
set boxwidth 0.8
set ylabel "won (of the runs)"
set yrange [0:1.05]
set key off
plot "$csv" using 1:3 with boxes lc rgb "#2a9d8f" title "win rate"
set ylabel "seconds of game time"
set yrange [0:*]
set y2label "deaths a run"
set y2range [0:5.5]
set y2tics 1
set ytics nomirror
set xlabel "level"
set key top left
plot "$csv" using 1:5 axes x1y2 with impulses lw 4 lc rgb "#e76f51" title "mean deaths (right)", \
     "" using 1:4 with linespoints pt 7 ps 0.5 lc rgb "#264653" title "median time to win (left)"
unset multiplot
PLOT
}
if [ "${1:-}" = --plot ]; then
  [ $# -eq 3 ] || { echo "usage: scripts/balance.sh --plot CSV PNG" >&2; exit 2; }
  plot "$2" "$3"
  exit 0
fi

program=$(realpath -m -- "${1:-$root/build/app/driftwing}")
out=$(realpath -m -- "${OUT:-$root/docs}")
seeds=${SEEDS:-20}
jobs=${JOBS:-$(nproc)}
cd "$root"
ship=SuperShield  # the first ship button, the one the bot presses

if [ ! -x "$program" ]; then
  echo "balance: no program at $program (make build makes it)" >&2
  exit 1
fi
scripts/setup.sh balance
mkdir -p "$out"

runs=$(mktemp "${TMPDIR:-/tmp}/driftwing-balance.XXXXXX")
log=$(mktemp "${TMPDIR:-/tmp}/driftwing-balance-log.XXXXXX")
trap 'rm -f "$runs" "$log"' EXIT

# One run a line: "LEVEL SEED REPORT". A run that fails stops the lot
# (exit 255 tells xargs to start no more) and names its level and seed.
# sh -c gets the program as $0, the ship as $1, then xargs' pair: level, seed.
one_run='
  report=$("$0" --headless --bot --until-level-ends --start-level "$2" --seed "$3" \
    --ship "$1" --upgrade all=typical) || {
    echo "balance: level $2, seed $3: the program failed" >&2
    exit 255
  }
  echo "$2 $3 $report"'
start=$(date +%s)
for level in $(seq 1 100); do
  for seed in $(seq 1 "$seeds"); do echo "$level $seed"; done
done | xargs -P "$jobs" -n 2 sh -c "$one_run" "$program" "$ship" >"$runs" 2>"$log" ||
  { cat "$log" >&2; exit 1; }
seconds=$(($(date +%s) - start))

echo "balance: $(wc -l <"$runs") runs in ${seconds} s on $jobs cores" >&2
scripts/balance_csv.py "$runs" >"$out/balance.csv"
echo "balance: wrote $out/balance.csv" >&2
if [ "$out" = "$root/docs" ]; then
  python3 scripts/doc_figures.py "$root" --write >&2
fi

plot "$out/balance.csv" "$out/balance.png"
echo "balance: plotted $out/balance.png" >&2
