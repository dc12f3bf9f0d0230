#!/bin/sh
# One row of the program's command-line table: runs PROGRAM ARGS... in an
# empty scratch folder and checks what a user gets: the exit code, a text in
# what it printed (stdout and stderr together), and, when it fails, that it
# left nothing behind (no file, no part of one, no temporary file).
#
# usage: run_case.sh CODE TEXT STDOUT FILE_LIMIT MEMORY_LIMIT PROGRAM ARGS...
#   STDOUT        "full" (/dev/full), "closed", or "-" (captured)
#   FILE_LIMIT    largest file the program may write, in 512-byte blocks
#                 (ulimit -f: a disk that fills up), or "-"
#   MEMORY_LIMIT  virtual memory, KiB (ulimit -v), or "-"
# The scratch folder holds a read-only folder, "readonly", and a read-only
# file, "readonly.png", which must be left as they are. Root writes anywhere,
# so as root a run that names either runs as the user nobody (or is skipped,
# code 77, when nobody cannot run the program).

code=$1 text=$2 stdout=$3 file_limit=$4 memory_limit=$5 program=$6
shift 6

scratch=$(mktemp -d "${TMPDIR:-/tmp}/driftwing-case.XXXXXX") || exit 1
output=$(mktemp "${TMPDIR:-/tmp}/driftwing-output.XXXXXX") || exit 1
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch" "$output"' EXIT
mkdir "$scratch/readonly" && chmod 555 "$scratch/readonly" || exit 1
echo old >"$scratch/readonly.png" && chmod 444 "$scratch/readonly.png" || exit 1

as=
case " $* " in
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

cd "$scratch" || exit 1
(
  [ "$file_limit" = - ] || { ulimit -f "$file_limit" && trap '' XFSZ; } || exit 99
  [ "$memory_limit" = - ] || ulimit -v "$memory_limit" || exit 99
  case $stdout in
    full) exec $as "$program" "$@" >/dev/full 2>"$output" ;;
    closed) exec $as "$program" "$@" >&- 2>"$output" ;;
    *) exec $as "$program" "$@" >"$output" 2>&1 ;;
  esac
)
got=$?

status=0
if [ "$got" -ne "$code" ]; then
  echo "exit code $got, expected $code"
  status=1
fi
if ! grep -qF -- "$text" "$output"; then
  echo "the output does not say: $text"
  status=1
fi
untouched() {
  [ "$(ls -A "$scratch" | tr '\n' ' ')" = "readonly readonly.png " ] &&
    [ -z "$(ls -A "$scratch/readonly")" ] && [ "$(cat "$scratch/readonly.png")" = old ]
}
if [ "$code" -ne 0 ] && ! untouched; then
  echo "left behind:"
  ls -AR "$scratch"
  status=1
fi
echo "--- output of: $program $*"
cat "$output"
exit $status
