#!/bin/sh
# The peaks of live objects each start level reaches: from every start level
# (1 to 100), headless runs of FRAMES frames with the bare starter ship and
# with every upgrade at its last level (--upgrade all=max, on each starter
# ship), each with the monkey and with no input, for game seeds (and monkey
# seeds) 1 to SEEDS. Prints one line a level: its worst bare peak and its
# worst all=max peak, each with the run that reached it; then the worst of
# all. The soak's bounds (tests/app/soak.sh) are set from these figures.
# With the default plan (every level, 5000 frames, 8 seeds), the worst two
# go into docs/testing.md's figure block object-peaks
# (scripts/doc_figures.py), which the soak's paragraph quotes.
#   scripts/object_peaks.sh [PROGRAM [FRAMES [SEEDS]]]
#   (defaults build/app/driftwing, 5000, 8; JOBS runs at once, default 4;
#   LEVELS the start levels, default all)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-build/app/driftwing}
frames=${2:-5000}
seeds=${3:-8}
jobs=${JOBS:-4}
levels=${LEVELS:-$(seq 1 100)}
default_plan=no
[ "$frames" = 5000 ] && [ "$seeds" = 8 ] && [ "$levels" = "$(seq 1 100)" ] && default_plan=yes
[ -x "$program" ] || { echo "object_peaks: no program at $program (make build)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line a run: level, loadout (bare or max), input, seed, the extra arguments.
for level in $levels; do
  for seed in $(seq 1 "$seeds"); do
    for input in monkey none; do
      echo "$level bare $input $seed"
      for ship in Gunner MiniRocket Bomber SuperShield; do
        echo "$level max $input $seed --ship $ship --upgrade all=max"
      done
    done
  done
done >"$work/runs"

# Each run's line again, with its peak in front.
# shellcheck disable=SC2016  # expanded by the inner shell
xargs -P "$jobs" -L 1 sh -c '
  program=$1 frames=$2 level=$3 loadout=$4 input=$5 seed=$6
  shift 6
  monkey=
  [ "$input" = monkey ] && monkey="--monkey --monkey-seed $seed"
  # shellcheck disable=SC2086  # options and their values
  peak=$("$program" --headless $monkey --seed "$seed" --start-level "$level" --frames "$frames" \
    "$@" 2>/dev/null | sed -n "s/.*\"objects_peak\":\([0-9]*\).*/\1/p")
  [ -n "$peak" ] || echo "object_peaks: no report from $level $loadout $input $seed $*" >&2
  echo "${peak:-0} $level $loadout $input $seed $*"
' sh "$program" "$frames" <"$work/runs" >"$work/peaks"

echo "level  bare peak (input, seed)  all=max peak (input, seed, ship)"
for level in $levels; do
  bare=$(awk -v l="$level" '$2 == l && $3 == "bare"' "$work/peaks" | sort -n -r | head -n 1)
  max=$(awk -v l="$level" '$2 == l && $3 == "max"' "$work/peaks" | sort -n -r | head -n 1)
  echo "$bare" | awk '{ printf "%5d  %9d (%s, %s)", $2, $1, $4, $5 }'
  echo "$max" | awk '{ printf "  %12d (%s, %s, %s)\n", $1, $4, $5, $7 }'
done
for loadout in bare max; do
  awk -v w="$loadout" '$3 == w' "$work/peaks" | sort -n -r | head -n 1 >"$work/worst-$loadout"
  awk -v w="$loadout" '{ print "worst " w ": " $1 " objects, level " $2 ", " $4 " input, seed " $5 \
    (NF >= 7 ? ", " $7 : "") }' "$work/worst-$loadout"
done

# The doc's words: "at worst bare, 1,207 at level 75 (the monkey, seed 4); with every upgrade, ...".
[ "$default_plan" = yes ] || { echo "object_peaks: not the default plan, docs left as they are"; exit 0; }
say() {  # a line of the peaks: the peak, its level and its run
  awk '{ peak = $1 ""; while (match(peak, /[0-9][0-9][0-9][0-9]/)) sub(/[0-9][0-9][0-9]($|,)/, ",&", peak)
         input = ($4 == "monkey" ? "the monkey" : "no input")
         printf "%s at level %s (%s, seed %s%s)", peak, $2, input, $5, (NF >= 7 ? ", " $7 : "") }'
}
{
  printf 'at worst bare, %s; with every upgrade, ' "$(say <"$work/worst-bare")"
  say <"$work/worst-max"
} | python3 "$root/scripts/doc_figures.py" "$root" --set object-peaks --write
