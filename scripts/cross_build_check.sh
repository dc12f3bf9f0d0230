#!/usr/bin/env bash
# The web build's game against the desktop's: every run of a table
# (tests/web/cross_build_runs.txt, the program's arguments after --headless;
# paths relative to the repository)
# played by both programs must end in the same state hash. A run that ends
# elsewhere is bisected to the first frame whose state differs, and the
# objects and components that differ there are named (--hash-parts).
#   scripts/cross_build_check.sh DESKTOP_PROGRAM NODE_PROGRAM [TABLE]
# NODE_PROGRAM is the web build's driftwing_node.js, run with node.
set -uo pipefail
desktop=$1 node_program=$2
table=${3:-$(dirname "$0")/../tests/web/cross_build_runs.txt}
node_run() { node --no-experimental-fetch "$node_program" "$@"; }
hash_of() { grep -o '"state_hash":"[0-9a-f]*"' | head -n 1; }

# The first frame count at which the two programs' states part, between
# `good` (equal) and `bad` (different) frame counts.
first_parting() {
  local good=$1 bad=$2 mid
  shift 2
  while [ $((bad - good)) -gt 1 ]; do
    mid=$(((good + bad) / 2))
    if [ "$("$desktop" --headless "$@" --frames $mid | hash_of)" = \
         "$(node_run --headless "$@" --frames $mid | hash_of)" ]; then
      good=$mid
    else
      bad=$mid
    fi
  done
  echo "$bad"
}

failed=0 runs=0
while read -r line; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  read -ra args <<<"$line"
  runs=$((runs + 1))
  a=$("$desktop" --headless "${args[@]}" | hash_of)
  b=$(node_run --headless "${args[@]}" | hash_of)
  if [ -n "$a" ] && [ "$a" = "$b" ]; then
    echo "cross-build: same  $line"
    continue
  fi
  failed=$((failed + 1))
  echo "cross-build: DIFFERENT  $line (desktop ${a:-no report}, web ${b:-no report})"
  [ -n "$a" ] && [ -n "$b" ] || continue
  # A script's run is its commands: nothing to bisect by frames.
  [[ " ${args[*]} " == *" --script "* ]] && continue
  # The frame count, without the row's own --frames, to bisect over.
  frames=0 rest=()
  for ((k = 0; k < ${#args[@]}; k++)); do
    if [ "${args[k]}" = --frames ]; then frames=${args[k + 1]}; k=$((k + 1)); else rest+=("${args[k]}"); fi
  done
  frame=$(first_parting 0 "$frames" "${rest[@]}")
  echo "cross-build:   first differs after frame $frame; what differs there (desktop < > web):"
  diff <("$desktop" --headless "${rest[@]}" --frames "$frame" --hash-parts | tail -n +2) \
       <(node_run --headless "${rest[@]}" --frames "$frame" --hash-parts | tail -n +2) |
    grep '^[<>]' | head -n 12 | sed 's/^/cross-build:     /'
done <"$table"
echo "cross-build: $((runs - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
