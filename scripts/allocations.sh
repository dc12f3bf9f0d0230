#!/usr/bin/env bash
# scripts/allocations.sh PROGRAM [ARGUMENTS...]: the heap allocations a frame
# of the whole program, steady, and of them those its own code asks for (not
# SDL's, a GL driver's or the C++ library's own): PROGRAM runs with
# ARGUMENTS and --frames A, then --frames B, under the counting library
# (bench/CountAllocations.c, built as build/bench/libdriftwing_count_allocations.so),
# and the difference over B - A frames is what the frames between cost.
# A window's run takes (B - A) / 60 seconds of real time.
# FRAMES_A (default 2400) and FRAMES_B (default 9600) set the two lengths.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: scripts/allocations.sh PROGRAM [ARGUMENTS...]" >&2; exit 2; }
program=$1
shift
here=$(cd "$(dirname "$0")/.." && pwd)
library=${COUNT_LIBRARY:-$here/build/bench/libdriftwing_count_allocations.so}
[ -f "$library" ] || { echo "allocations: no $library (make build builds it)" >&2; exit 1; }
a=${FRAMES_A:-2400}
b=${FRAMES_B:-9600}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for frames in "$a" "$b"; do
  DRIFTWING_COUNT_ALLOCATIONS="$out/$frames" LD_PRELOAD="$library" \
    "$program" "$@" --frames "$frames" >/dev/null
done
read -r allA ownA <"$out/$a"
read -r allB ownB <"$out/$b"
awk -v f=$((b - a)) -v all=$((allB - allA)) -v own=$((ownB - ownA)) 'BEGIN {
  printf "allocations a frame over %d frames: %.3f in all, %.3f of the program'"'"'s own code\n", f, all / f, own / f }'
