#!/bin/sh
# One row of the program's command-line table (cases.txt, whose head says
# what each column means): runs PROGRAM with the row's arguments in an empty
# scratch folder and checks what a user gets: the exit code, a text in what
# it printed (stdout and stderr together), and what it left in the folder.
#
# usage: run_case.sh CASES NAME PROGRAM
# The scratch folder holds fixtures that must be left as they are: a
# read-only folder, "readonly", a read-only file, "readonly.png", a named
# pipe, "pipe", and a link to a file that is not there, "link.png" (to
# "linked.png"). Root writes anywhere, so as root a run that names a
# read-only fixture runs as the user nobody (or is skipped, code 77, when
# nobody cannot run the program).

cases=$1 name=$2 program=$3
scripts=$(cd "$(dirname "$0")/../scripts" && pwd) || exit 1

trim() { printf '%s' "$1" | sed 's/^ *//; s/ *$//; s|{scripts}|'"$scripts"'|g'; }

row=$(grep -e "^$name |" "$cases")
[ "$(printf '%s\n' "$row" | grep -c .)" -eq 1 ] || { echo "no single row named $name in $cases"; exit 1; }
IFS='|' read -r _ args code leaves settings text <<EOF
$row
EOF
args=$(trim "$args") code=$(trim "$code") leaves=$(trim "$leaves")
settings=$(trim "$settings") text=$(trim "$text")

stdout=- file_limit=- memory_limit=- environment= held= seconds=
for setting in $settings; do
  case $setting in
    -) ;;
    stdout=*) stdout=${setting#stdout=} ;;
    pipe-held) held=yes ;;
    seconds=*) seconds=${setting#seconds=} ;;
    file-limit=*) file_limit=${setting#file-limit=} ;;
    memory-limit=*) memory_limit=${setting#memory-limit=} ;;
    env=*) environment="$environment ${setting#env=}" ;;
    *) echo "unknown setting $setting in $name"; exit 1 ;;
  esac
done
if [ "$memory_limit" != - ] && [ -n "$DRIFTWING_SANITIZED" ]; then
  echo "skipped: the sanitizers reserve terabytes of address space, which no memory limit allows"
  exit 77
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/driftwing-case.XXXXXX") || exit 1
side=$(mktemp -d "${TMPDIR:-/tmp}/driftwing-output.XXXXXX") || exit 1
output=$side/output
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch" "$side"' EXIT
# A home of the run's own: what the program writes where a user's files go
# (the data folder) stays beside the scratch folder, never in the user's home.
mkdir "$side/home" || exit 1
export HOME="$side/home" XDG_DATA_HOME="$side/home/data" XDG_CONFIG_HOME="$side/home/config" \
  XDG_CACHE_HOME="$side/home/cache"
mkdir "$scratch/readonly" && chmod 555 "$scratch/readonly" || exit 1
echo old >"$scratch/readonly.png" && chmod 444 "$scratch/readonly.png" || exit 1
mkfifo "$scratch/pipe" && ln -s linked.png "$scratch/link.png" || exit 1
fixtures="link.png pipe readonly readonly.png"
# pipe-held: the test holds the pipe open, for reading and writing, while
# the program runs.
[ -z "$held" ] || exec 7<>"$scratch/pipe"

as=
case " $args " in
  *readonly*)
    if [ "$(id -u)" -eq 0 ]; then
      as="setpriv --reuid=65534 --regid=65534 --clear-groups"
      chmod 777 "$scratch"
      $as test -x "$program" || {
        echo "skipped: root writes into read-only folders, so this case runs as the user nobody," \
             "who cannot run $program (a folder on its path is closed to other users)"
        exit 77
      }
    fi
    ;;
esac

set -f  # the arguments are split at spaces, never expanded as patterns
set -- $args
cd "$scratch" || exit 1
(
  # The size limit's signal (SIGXFSZ) keeps its default, which ends a
  # program: the program must ignore it itself and take the write's error.
  [ "$file_limit" = - ] || ulimit -f "$file_limit" || exit 99
  [ "$memory_limit" = - ] || ulimit -v "$memory_limit" || exit 99
  exec 7<&-
  # seconds=N: a run still going after N seconds is stopped (it hangs).
  # SIGPIPE as a terminal gives it, whatever the test runner's is.
  run="$as env --default-signal=PIPE $environment"
  [ -z "$seconds" ] || run="timeout -k 1 $seconds $run"
  case $stdout in
    full) exec $run "$program" "$@" >/dev/full 2>"$output" ;;
    closed) exec $run "$program" "$@" >&- 2>"$output" ;;
    # A pipe whose reader is gone before the program starts.
    gone) mkfifo "$side/gone" && exec 3<>"$side/gone" 4>"$side/gone" 3<&- &&
      exec $run "$program" "$@" >&4 4>&- 2>"$output" ;;
    png-file) exec $run "$program" "$@" >"$side/stdout" 2>"$output" ;;
    png-pipe)
      { $run "$program" "$@" 2>"$output"; echo $? >"$side/code"; } | cat >"$side/stdout"
      exit "$(cat "$side/code")" ;;
    *) exec $run "$program" "$@" >"$output" 2>&1 ;;
  esac
)
got=$?
set +f
exec 7<&-

status=0
if [ "$got" -ne "$code" ]; then
  echo "exit code $got, expected $code"
  status=1
fi
if ! grep -qF -- "$text" "$output"; then
  echo "the output does not say: $text"
  status=1
fi
case $stdout in
  png-*)
    # One whole PNG: its signature first, its end chunk last.
    if [ "$(head -c 8 "$side/stdout" | od -An -tx1 | tr -d ' ')" != 89504e470d0a1a0a ] ||
      [ "$(tail -c 8 "$side/stdout" | od -An -tx1 | tr -d ' ')" != 49454e44ae426082 ]; then
      echo "stdout holds no picture alone; it ends with:"
      tail -c 80 "$side/stdout" | od -c | tail -n 6
      status=1
    fi
    ;;
esac
[ "$leaves" = - ] && leaves=
expected=$(printf '%s\n' $fixtures $leaves | LC_ALL=C sort | tr '\n' ' ')
left=$(ls -A "$scratch" | LC_ALL=C sort | tr '\n' ' ')
if [ "$left" != "$expected" ] || [ -n "$(ls -A "$scratch/readonly")" ] ||
  [ "$(cat "$scratch/readonly.png")" != old ] || [ ! -p "$scratch/pipe" ] ||
  [ "$(readlink "$scratch/link.png")" != linked.png ]; then
  echo "the folder holds, expected: $expected"
  ls -AlR "$scratch"
  status=1
fi
echo "--- output of: $program $*"
cat "$output"
exit $status
