#!/bin/sh
# The monkey soak: plays the real game headless with the monkey (random
# presses, steering and taps) and checks that it holds up. FRAMES in all are
# split evenly over the runs: one run from the game's start, or one run from
# each START given (the arguments that put the game there, e.g.
# "--start-level 30", with a loadout if wanted). Each run has its own monkey
# seed (1, 2, ...). A run fails when:
#   - it exits other than 0 (a sanitizer report exits non-zero too), or
#     prints a sanitizer's report;
#   - it ran fewer frames than its share;
#   - it never played the level its START put it on;
#   - its peak of live objects reaches BOUND, a bound that holds however
#     long the game is played (objects that pile up break it in a long run;
#     the peak itself rises and falls with the levels the monkey reaches);
#   - it logs an error, or a warning that does not contain one of the texts
#     listed in ALLOWED (one a line, # comments): the warnings the game
#     defines for what can happen in play.
# Each run's line and the summary tell the levels played and the screens
# seen, from the report's played_levels and seen_screens.
#
# usage: soak.sh PROGRAM FRAMES BOUND ALLOWED [START...]

program=$1 frames=$2 bound=$3 allowed=$4
shift 4
[ $# -gt 0 ] || set -- ""
runs=$#
per_run=$((frames / runs))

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

status=0 seed=0 worst=0
for start in "$@"; do
  seed=$((seed + 1))
  run "$per_run" "$seed" "$start" || status=1
  [ "${peak:-0}" -gt "$worst" ] && worst=$peak
done
echo "soak: $((per_run * runs)) frames in $runs run(s), peak $worst objects (bound $bound)"
echo "soak: $(sort -n -u "$scratch/levels" | wc -l) levels played: $(ranges <"$scratch/levels")"
echo "soak: screens seen: $(sort -u "$scratch/screens" | words)"
exit $status
