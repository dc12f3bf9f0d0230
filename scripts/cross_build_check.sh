#!/usr/bin/env bash
# Other builds' game against the desktop's: every run of a table
# (tests/web/cross_build_runs.txt, the program's arguments after --headless;
# paths relative to the repository) is played by the desktop program and by
# each other build, with --hash-every 30: the state hash after every 30th
# frame, every dump of a script and the report (less its wall time) must be
# the same, line for line. A run that parts is narrowed to the first frame
# whose state differs, and the objects and components that differ there are
# named (--hash-parts).
#   scripts/cross_build_check.sh [--table FILE] DESKTOP NAME=COMMAND...
# COMMAND runs a build's program, split into words at spaces: for the web
# build "node --no-experimental-fetch .../driftwing_node.js", for aarch64
# "qemu-aarch64 .../driftwing". Runs go JOBS at a time (default: the cores).
set -uo pipefail
root=$(dirname "$0")/..
table=$root/tests/web/cross_build_runs.txt docs=$root/docs/testing.md
if [ "${1:-}" = --table ]; then table=$2 docs=; shift 2; fi
[ $# -ge 2 ] || { echo "usage: $0 [--table FILE] DESKTOP NAME=COMMAND..." >&2; exit 2; }
desktop=$1
shift
names=() commands=()
for build in "$@"; do
  names+=("${build%%=*}")
  commands+=("${build#*=}")
done
every=30
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Build k's program ("" the desktop's) with the arguments.
run() {
  local k=$1
  shift
  if [ -z "$k" ]; then "$desktop" --headless "$@"; else ${commands[k]} --headless "$@"; fi
}
# The lines that must agree: the wall time is the machine's.
comparable() { sed -E 's/"wall_seconds":[^,}]*,?//'; }

rows=()
while read -r line; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  rows+=("$line")
done <"$table"

# Every row on every build, JOBS runs at once, each into its own file.
jobs=${JOBS:-$(nproc)}
for ((r = 0; r < ${#rows[@]}; r++)); do
  read -ra args <<<"${rows[r]}"
  for k in "" "${!names[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    (run "$k" "${args[@]}" --hash-every "$every" 2>"$work/$r.${k:-desktop}.err" |
       comparable >"$work/$r.${k:-desktop}") &
  done
done
wait

# The first frame after which build k's state differs from the desktop's,
# up to `frame`: a hash after every frame.
first_parting() {
  local k=$1 frame=$2
  shift 2
  diff <(run "" "$@" --frames "$frame" --hash-every 1 | grep '^{"frame"') \
       <(run "$k" "$@" --frames "$frame" --hash-every 1 | grep '^{"frame"') |
    grep -o -m 1 '"frame":[0-9]*' | cut -d: -f2
}

failed=0 passed=0 hashes=0
for ((r = 0; r < ${#rows[@]}; r++)); do
  line=${rows[r]}
  read -ra args <<<"$line"
  reference=$work/$r.desktop
  count=$(grep -c '"state_hash"' "$reference")
  if [ "$count" -eq 0 ]; then
    echo "cross-build: NO REPORT from the desktop program  $line: $(head -c 300 "$work/$r.desktop.err")"
    failed=$((failed + ${#names[@]}))
    continue
  fi
  same=()
  for k in "${!names[@]}"; do
    name=${names[k]} output=$work/$r.$k
    if cmp -s "$reference" "$output"; then
      same+=("$name")
      passed=$((passed + 1))
      hashes=$((hashes + count))
      continue
    fi
    failed=$((failed + 1))
    first=$(diff "$reference" "$output" | grep -m 1 '^[<>]')
    echo "cross-build: DIFFERENT on $name  $line"
    echo "cross-build:   first differing line: ${first:0:300}"
    [ -s "$work/$r.$k.err" ] && echo "cross-build:   $name says: $(head -c 300 "$work/$r.$k.err")"
    # A script's run is its commands: it is not cut at a frame.
    [[ " ${args[*]} " != *" --script "* ]] || continue
    # The row without its --frames, cut at the first differing line's frame
    # (the report's: the row's frames).
    frame=$(grep -o -m 1 '"frame":[0-9]*' <<<"$first" | cut -d: -f2) rest=()
    for ((i = 0; i < ${#args[@]}; i++)); do
      if [ "${args[i]}" = --frames ]; then
        [ -n "$frame" ] || frame=${args[i + 1]}
        i=$((i + 1))
      else
        rest+=("${args[i]}")
      fi
    done
    at=$(first_parting "$k" "$frame" "${rest[@]}")
    [ -n "$at" ] || continue
    echo "cross-build:   the state first differs after frame $at; what differs there (desktop < > $name):"
    diff <(run "" "${rest[@]}" --frames "$at" --hash-parts | grep -v '^{') \
         <(run "$k" "${rest[@]}" --frames "$at" --hash-parts | grep -v '^{') |
      grep '^[<>]' | head -n 12 | sed 's/^/cross-build:     /'
  done
  [ ${#same[@]} -gt 0 ] && echo "cross-build: same on ${same[*]} ($count hashes)  $line"
done
echo "cross-build: ${#rows[@]} runs on ${#names[@]} builds (${names[*]}) against the desktop's," \
  "$hashes state hashes compared"
# What docs/testing.md says of the check, its figure blocks (scripts/doc_figures.py;
# the table's rows are docs_figures' in CTest): checked with the table's own
# runs only, and only when every build agreed.
if [ -n "$docs" ] && [ "$failed" -eq 0 ]; then
  thousands() { sed -E ':a; s/([0-9])([0-9]{3})($|,)/\1,\2\3/; ta' <<<"$1"; }
  for figure in "cross-build-counts=$((passed + failed))" \
                "cross-build-hashes=$(thousands $((hashes / ${#names[@]})))"; do
    echo "${figure#*=}" | python3 "$root/scripts/doc_figures.py" "$root" --set "${figure%%=*}" ||
      { echo "cross-build: docs/testing.md's figures are stale" \
             "(echo ${figure#*=} | scripts/doc_figures.py . --set ${figure%%=*} --write)"
        failed=$((failed + 1)); }
  done
fi
echo "cross-build: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
