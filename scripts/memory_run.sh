#!/bin/sh
# The memory run: the bot, sparing the base, holds one base level for five
# hours of game time (1,080,000 frames) headless, and the run's peak resident
# memory must stay within 10 % of the peak after its first 10 minutes (36,000
# frames; the run is deterministic, so a run of that length with the same
# arguments measures it). With --heaviest-fight, the same for the heaviest
# fight instead: level 100 against every upgrade, nothing dying
# (--immortal), for an hour of game time (216,000 frames). Prints both
# peaks, their ratio and the run times; exits 1 past 10 %, or when the run
# left its level (the base died, or something was won or lost).
#   scripts/memory_run.sh [--heaviest-fight] [PROGRAM]   (default build/app/driftwing)
# MEMORY_RUN_FRAMES and MEMORY_RUN_EARLY_FRAMES shorten it.
set -eu

mode=base
if [ "${1:-}" = --heaviest-fight ]; then
  mode=heaviest
  shift
fi
program=${1:-build/app/driftwing}
early=${MEMORY_RUN_EARLY_FRAMES:-36000}
if [ "$mode" = base ]; then
  frames=${MEMORY_RUN_FRAMES:-1080000}
  level=60  # its pilots' shots pass through their own base
  args="--headless --bot --bot-spares-base --seed 1 --start-level $level --ship SuperShield
        --upgrade all=max --upgrade leftWeapon=0 --upgrade rightWeapon=0"
else
  frames=${MEMORY_RUN_FRAMES:-216000}
  level=100
  args="--headless --bot --seed 1 --start-level $level --upgrade all=max --immortal"
fi

[ -x "$program" ] || { echo "memory_run: no program at $program (make build)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "memory_run: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME FRAMES: the report in $work/NAME.json, time's in $work/NAME.time
run() {
  # shellcheck disable=SC2086  # the arguments are words
  /usr/bin/time -v "$program" $args --frames "$2" >"$work/$1.json" 2>"$work/$1.time" || {
    echo "memory_run: the $1 run failed:" >&2
    cat "$work/$1.time" >&2
    exit 1
  }
}
peak() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$1.time"; }
wall() { sed -n 's/.*"wall_seconds":\([0-9.]*\).*/\1/p' "$work/$1.json"; }
field() { sed -n "s/.*\"$2\":\([0-9]*\).*/\1/p" "$work/$1.json"; }

run early "$early"
run whole "$frames"
a=$(peak early)
b=$(peak whole)
echo "after $early frames: peak RSS $a kB ($(wall early) s)"
echo "after $frames frames: peak RSS $b kB ($(wall whole) s)"
echo "at the end: level $(field whole level), levels won $(field whole levels_won), deaths $(field whole deaths), objects peak $(field whole objects_peak)"
awk -v a="$a" -v b="$b" 'BEGIN { printf "ratio %.3f\n", b / a; exit !(b <= a * 1.1) }' || {
  echo "memory_run: FAILED: the peak grew by more than 10 %" >&2
  exit 1
}
if [ "$(field whole level)" != "$level" ] || [ "$(field whole levels_won)" != 0 ] ||
  [ "$(field whole deaths)" != 0 ]; then
  echo "memory_run: FAILED: the run left level $level (won, lost or a death)" >&2
  exit 1
fi
echo "memory_run: passed"
