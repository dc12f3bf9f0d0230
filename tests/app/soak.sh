#!/bin/sh
# The monkey soak: plays the real game headless with the monkey (random
# presses, steering and taps) from the start of every level, and checks that
# it holds up.
#
#   soak.sh PROGRAM ALLOWED bare|maxed PART/PARTS
#     The soak's runs with one loadout from the start levels of the PART-th
#     of PARTS groups of neighbouring levels (1/4 is levels 1 to 25 of 100):
#     one run of PER_RUN frames from each, its monkey seed and game seed
#     1000 + the level (level 75's, peak 1,148, is among the heaviest bare
#     runs known). "bare" is the starter ship as it comes; "maxed" has every
#     upgrade at its last level (--upgrade all=max, on the four ships in
#     turn), which wins level after level under the heaviest fire.
#   soak.sh PROGRAM ALLOWED runs FRAMES BOUND [START...]
#     FRAMES in all split evenly over one run from each START given (the
#     arguments that put the game there, e.g. "--start-level 30"), or one
#     from the game's start; monkey seeds 1, 2, ... (the soak's own checks
#     use it, on a stand-in with one fault).
#
# A run fails when:
#   - it exits other than 0 (a sanitizer report exits non-zero too), or
#     prints a sanitizer's report;
#   - it ran fewer frames than its share;
#   - it never played the level its START put it on;
#   - its peak of live objects reaches the bound, one that holds however
#     long the game is played (below);
#   - it logs an error, or a warning that does not contain one of the texts
#     listed in ALLOWED (one a line, # comments): the warnings the game
#     defines for what can happen in play.
# Each run's line and the summary tell the levels played and the screens
# seen, from the report's played_levels and seen_screens.
#
# The bounds. A level's objects are its built scene, at most 471 (the main
# scene's 156 and a level of nine enemies, 315); for one frame, the nine that
# a rebuild (a death, a restart) replaces, freed at the frame's end (315);
# and the projectiles and effects of the fight, which the bullets' container
# frees every 5 s (flow/BulletsSweeper): what one sweep's 300 frames of the
# heaviest fire leave, at most some 420 with the bare ship and some 710 with
# every upgrade. None of these grows with the frames, so objects that pile
# up break the bounds. The worst peaks that scripts/object_peaks.sh measures
# from every start level (with the monkey and with no input, game and
# monkey seeds 1 to 8, the four ships maxed, 5,000 frames a run) are in
# docs/testing.md, which the script writes: 71-75 and 95 are the heaviest
# bare, and a maxed run wins on to later levels. The bounds leave some 15 %
# above them for the seeds not measured.
BARE_BOUND=1400
MAXED_BOUND=1700
LEVELS=100
PER_RUN=1800  # frames: two sweeps, deaths and rebuilds on every level
SHIPS="Gunner MiniRocket Bomber SuperShield"

usage() {
  echo "usage: soak.sh PROGRAM ALLOWED bare|maxed PART/PARTS" >&2
  echo "       soak.sh PROGRAM ALLOWED runs FRAMES BOUND [START...]" >&2
  exit 2
}
[ $# -ge 3 ] || usage
program=$1 allowed=$2 plan=$3
shift 3

# The ship of the maxed run from level $1: the four in turn.
ship() {
  level=$1
  # shellcheck disable=SC2086  # the names as words
  set -- $SHIPS
  shift $(((level - 1) % $#))
  echo "$1"
}

# The runs: "N SEED START" a line, START the arguments after the frames.
case $plan in
  bare | maxed)
    [ $# -eq 1 ] || usage
    part=${1%/*} parts=${1#*/}
    case $part$parts in *[!0-9]* | "") usage ;; esac
    if [ "$part" -lt 1 ] || [ "$part" -gt "$parts" ]; then usage; fi
    bound=$BARE_BOUND
    [ "$plan" = maxed ] && bound=$MAXED_BOUND
    size=$(((LEVELS + parts - 1) / parts))
    first=$(((part - 1) * size + 1)) last=$((part * size))
    [ "$last" -le "$LEVELS" ] || last=$LEVELS
    runs=$(for level in $(seq "$first" "$last"); do
      loadout=
      [ "$plan" = maxed ] && loadout=" --ship $(ship "$level") --upgrade all=max"
      echo "$PER_RUN $((1000 + level)) --seed $((1000 + level)) --start-level $level$loadout"
    done)
    ;;
  runs)
    [ $# -ge 2 ] || usage
    frames=$1 bound=$2
    shift 2
    [ $# -gt 0 ] || set -- ""
    per_run=$((frames / $#)) seed=0
    runs=$(for start in "$@"; do
      seed=$((seed + 1))
      echo "$per_run $seed $start"
    done)
    ;;
  *) usage ;;
esac

scratch=$(mktemp -d "${TMPDIR:-/tmp}/driftwing-soak.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
grep -v -e '^#' -e '^$' "$allowed" >"$scratch/allowed"
: >"$scratch/levels"
: >"$scratch/screens"

# The report's value of KEY: a number, or a list's items, one a line.
value() {
  sed -n "s/.*\"$1\":\\([0-9]*\\)[,}].*/\\1/p" "$scratch/out"
}
items() {
  sed -n "s/.*\"$1\":\\[\\([^]]*\\)\\].*/\\1/p" "$scratch/out" | tr ',' '\n' | tr -d '"' | grep .
}
# Lines as words on one line.
words() {
  tr '\n' ' ' | sed 's/ $//'
}
# A list of numbers, one a line, as ranges: 1-4 7 9-10.
ranges() {
  sort -n -u | awk 'NR == 1 { a = b = $1; next }
    $1 == b + 1 { b = $1; next }
    { printf "%s ", (a == b ? a : a "-" b); a = b = $1 }
    END { if (NR) print (a == b ? a : a "-" b) }'
}

# Runs PROGRAM for N frames with monkey seed SEED from START; prints its
# peak, levels and screens, and adds them to the summary's.
run() {
  n=$1 seed=$2 start=$3 peak=
  what="monkey seed $seed${start:+, $start}"
  # START is split into words on purpose: options and their values.
  # shellcheck disable=SC2086
  "$program" --headless --monkey --monkey-seed "$seed" --frames "$n" $start \
    >"$scratch/out" 2>"$scratch/err"
  code=$?
  if [ "$code" -ne 0 ]; then
    echo "FAIL: $what, $n frames: exit code $code" >&2
    tail -n 30 "$scratch/err" >&2
    return 1
  fi
  if grep -q -e 'Sanitizer' -e 'runtime error:' "$scratch/err"; then
    echo "FAIL: $what: a sanitizer's report" >&2
    cat "$scratch/err" >&2
    return 1
  fi
  if grep -e '^error: ' "$scratch/err" >&2; then
    echo "FAIL: $what: errors logged (above)" >&2
    return 1
  fi
  if grep -e '^warning: ' "$scratch/err" | grep -v -F -f "$scratch/allowed" >&2; then
    echo "FAIL: $what: warnings the game does not define (above)" >&2
    return 1
  fi
  peak=$(value objects_peak)
  if [ -z "$peak" ]; then
    echo "FAIL: $what: no report" >&2
    return 1
  fi
  ran=$(value frames)
  if [ "$ran" != "$n" ]; then
    echo "FAIL: $what: ran only ${ran:-no} frames of $n" >&2
    return 1
  fi
  level=$(echo "$start" | sed -n 's/.*--start-level \([0-9]*\).*/\1/p')
  if [ -n "$level" ] && ! items played_levels | grep -q -x "$level"; then
    echo "FAIL: $what: level $level was never played" >&2
    return 1
  fi
  items played_levels >>"$scratch/levels"
  items seen_screens >>"$scratch/screens"
  echo "$what: $n frames, peak $peak objects, levels $(items played_levels | ranges)," \
    "screens $(items seen_screens | words)"
  [ "$peak" -lt "$bound" ] || {
    echo "FAIL: $what: the peak $peak reaches the bound $bound" >&2
    return 1
  }
}

status=0 worst=0 total=0 count=0
while read -r n seed start; do
  run "$n" "$seed" "$start" </dev/null || status=1
  [ "${peak:-0}" -gt "$worst" ] && worst=$peak
  total=$((total + n)) count=$((count + 1))
done <<EOF
$runs
EOF
echo "soak: $total frames in $count run(s), peak $worst objects (bound $bound)"
echo "soak: $(sort -n -u "$scratch/levels" | wc -l) levels played: $(ranges <"$scratch/levels")"
echo "soak: screens seen: $(sort -u "$scratch/screens" | words)"
exit $status
