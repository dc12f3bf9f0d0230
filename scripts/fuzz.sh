#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang into build-fuzz and runs
# each for FUZZ_SECONDS (default 20) from its corpus in fuzz/corpus/; what
# a run finds goes to build-fuzz, never into the repository. Prints each
# target's executions and fails on the first crash, hang or broken promise
# (the input that did it is in build-fuzz/artifacts/).
#
# usage: scripts/fuzz.sh [TARGET...]   (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-20}
build=${FUZZ_BUILD:-build-fuzz}
jobs=${JOBS:-$(nproc)}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(color script loadout command_line arguments)

scripts/setup.sh fuzz
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DDRIFTWING_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "$jobs" --target fuzzers

mkdir -p "$build/artifacts"
status=0
for target in "${targets[@]}"; do
  found="$build/corpus/$target"  # new inputs land here, the first folder
  log="$build/fuzz_$target.log"
  mkdir -p "$found"
  options=(-max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=4096
           -print_final_stats=1 -artifact_prefix="$build/artifacts/${target}-")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  if ! "$build/fuzz/fuzz_$target" "${options[@]}" "$found" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz: $target FAILED (log: $log)" >&2
    grep -E -A 20 'broken promise|ERROR|runtime error|timeout' "$log" | head -n 40 >&2 || tail -n 40 "$log" >&2
    status=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  printf 'fuzz: %-13s %10s executions in %s s\n' "$target" "${runs:-?}" "$seconds"
done
exit $status
