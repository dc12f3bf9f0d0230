#!/bin/sh
# The monkey soak: plays the real game headless with the monkey (random
# presses, steering and taps) and checks that it holds up. FRAMES in all are
# split evenly over the runs: one run from the game's start, or one run from
# each START given (the arguments that put the game there, e.g.
# "--start-level 30"). Each run has its own monkey seed (1, 2, ...). A run
# fails when:
#   - it exits other than 0 (a sanitizer report exits non-zero too), or
#     prints a sanitizer's report;
#   - its peak of live objects reaches BOUND, a bound that holds however
#     long the game is played (objects that pile up break it in a long run;
#     the peak itself rises and falls with the levels the monkey reaches);
#   - it logs an error, or a warning that does not contain one of the texts
#     listed in ALLOWED (one a line, # comments): the warnings the game
#     defines for what can happen in play.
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

# Runs PROGRAM for N frames with monkey seed SEED from START; prints its peak.
run() {
  n=$1 seed=$2 start=$3
  # START is split into words on purpose: an option and its value.
  # shellcheck disable=SC2086
  "$program" --headless --monkey --monkey-seed "$seed" --frames "$n" $start \
    >"$scratch/out" 2>"$scratch/err"
  code=$?
  if [ "$code" -ne 0 ]; then
    echo "FAIL: monkey seed $seed${start:+, $start}, $n frames: exit code $code" >&2
    tail -n 30 "$scratch/err" >&2
    return 1
  fi
  if grep -q -e 'Sanitizer' -e 'runtime error:' "$scratch/err"; then
    echo "FAIL: monkey seed $seed${start:+, $start}: a sanitizer's report" >&2
    cat "$scratch/err" >&2
    return 1
  fi
  if grep -e '^error: ' "$scratch/err" >&2; then
    echo "FAIL: monkey seed $seed${start:+, $start}: errors logged (above)" >&2
    return 1
  fi
  if grep -e '^warning: ' "$scratch/err" | grep -v -F -f "$scratch/allowed" >&2; then
    echo "FAIL: monkey seed $seed${start:+, $start}: warnings the game does not define (above)" >&2
    return 1
  fi
  peak=$(sed -n 's/.*"objects_peak":\([0-9]*\).*/\1/p' "$scratch/out")
  if [ -z "$peak" ]; then
    echo "FAIL: monkey seed $seed${start:+, $start}: no report" >&2
    return 1
  fi
  echo "$peak"
}

status=0 seed=0 worst=0
for start in "$@"; do
  seed=$((seed + 1))
  peak=$(run "$per_run" "$seed" "$start") || { status=1; continue; }
  echo "monkey seed $seed${start:+, $start}: $per_run frames, peak $peak objects"
  [ "$peak" -gt "$worst" ] && worst=$peak
  if [ "$peak" -ge "$bound" ]; then
    echo "FAIL: the peak $peak reaches the bound $bound" >&2
    status=1
  fi
done
echo "soak: $((per_run * runs)) frames in $runs run(s), peak $worst objects (bound $bound)"
exit $status
