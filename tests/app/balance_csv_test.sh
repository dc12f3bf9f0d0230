#!/bin/sh
# The balance report's table on a handful of runs, out of order: a level
# won every time, one with a loss and a run the frame cap stopped, one won
# fast at the first attempt, one never won (no time to win).
#
# usage: balance_csv_test.sh SCRIPT RUNS
script=$1 runs=$2
expected='level,runs,win_rate,median_win_seconds,mean_deaths,unfinished
1,3,1,6,1,0
2,3,0.333,8,3,1
3,2,1,0.75,0,0
4,1,0,,5,0'
errors=$(mktemp) || exit 1
trap 'rm -f "$errors"' EXIT
got=$(python3 "$script" "$runs" 2>"$errors") || { cat "$errors"; exit 1; }
status=0
if [ "$got" != "$expected" ]; then
  printf 'the table:\n%s\nexpected:\n%s\n' "$got" "$expected"
  status=1
fi
for text in "too hard (won in under half the runs): 2 (33%), 4 (0%)" \
            "too easy (never a death, won in under a quarter of that): 3 (0.8 s)"; do
  grep -qF -- "$text" "$errors" || { echo "the summary does not say: $text"; status=1; }
done
cat "$errors"
exit $status
