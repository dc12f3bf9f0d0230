#!/bin/sh
# --record on the program, in a window on SDL's dummy driver, and the
# replays of what it wrote: an --immortal fight replays to its own hash; a
# hang-up, a quit, an interrupt or a termination while recording ends the
# run with the replay whole (FILE holding what it held until then); a copy
# cut short is refused, and so is the file a full disk left.
#
# usage: record_replay.sh PROGRAM

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") || exit 1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/driftwing-record.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
export SDL_VIDEODRIVER=dummy

fail() {
  echo "record_replay: $1"
  for f in out r.txt; do [ -f "$f" ] && { echo "--- $f"; tail -n 20 "$f"; }; done
  exit 1
}
# replays FILE CODE TEXT: the headless replay of FILE exits CODE, saying TEXT.
replays() {
  "$program" --headless --script "$1" >out 2>&1
  got=$?
  [ "$got" -eq "$2" ] || fail "the replay of $1 exits $got, not $2"
  grep -qF -- "$3" out || fail "the replay of $1 does not say: $3"
}

# Every setting that changes the game is in the replay's head: an immortal
# fight at level 100 replays (it used to part at once, exit 4).
"$program" --record r.txt --bot --start-level 100 --immortal --frames 300 >out 2>&1 ||
  fail "the immortal recording failed"
[ "$(head -n 1 r.txt | cut -d' ' -f1)" = replay ] || fail "r.txt does not start with replay"
[ "$(tail -n 1 r.txt)" = end ] || fail "r.txt does not end with end"
grep -qx immortal r.txt || fail "r.txt does not say immortal"
replays r.txt 0 '"immortal":true'

# A copy cut short: its last line gone, or cut within a line ("frames 13"
# cut to "frames 1"): refused, naming the last whole line.
lines=$(wc -l <r.txt)
head -n $((lines - 1)) r.txt >no_end.txt
replays no_end.txt 2 "no_end.txt: the replay is cut short after line $((lines - 1))"
frames=$(grep -n '^frames [0-9][0-9]' r.txt | head -n 1 | cut -d: -f1)
[ -n "$frames" ] || fail "r.txt has no frames line of two digits"
{ head -n $((frames - 1)) r.txt; sed -n "${frames}p" r.txt | cut -c1-8 | tr -d '\n'; } >cut.txt
replays cut.txt 2 "cut.txt: the replay is cut short after line $((frames - 1))"

# Each ending signal while recording: the window closes, the run exits 0 and
# the replay is whole; until then FILE holds what it held.
for signal in HUP QUIT INT TERM; do
  echo old >s.txt
  env --default-signal=HUP,QUIT,INT,TERM "$program" --record s.txt --bot --frames 100000 \
    >out 2>&1 &
  pid=$!
  tries=0
  until ls -A | grep -q '^\.s\.txt\..*\.part$'; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || { kill -KILL "$pid"; fail "no temporary file beside s.txt"; }
    sleep 0.1
  done
  sleep 1
  [ "$(cat s.txt)" = old ] || { kill -KILL "$pid"; fail "s.txt was touched while recording"; }
  kill -"$signal" "$pid"
  wait "$pid"
  got=$?
  [ "$got" -eq 0 ] || fail "SIG$signal while recording: exit $got, not 0"
  [ "$(tail -n 1 s.txt)" = end ] || fail "SIG$signal while recording: s.txt does not end with end"
  replays s.txt 0 '"frames":'
  [ -z "$(ls -A | grep '\.part$')" ] || fail "SIG$signal while recording left $(ls -A)"
done

# A disk that fills up (a file-size limit): the run says so at once, plays
# on and exits 1; the file keeps only whole lines, and its replay is refused
# as cut short.
rm -f r.txt
(ulimit -f 1 && exec "$program" --record r.txt --bot --start-level 1 --frames 240) >out 2>&1
got=$?
[ "$got" -eq 1 ] || fail "the recording on a full disk exits $got, not 1"
grep -qF "driftwing: cannot write r.txt: File too large" out || fail "the full disk is not said"
[ "$(grep -c 'cannot write r.txt' out)" -eq 1 ] || fail "the full disk is said more than once"
[ "$(wc -c <r.txt)" -le 512 ] || fail "r.txt is larger than the limit"
[ "$(tail -c 1 r.txt | od -An -c | tr -d ' ')" = '\n' ] || fail "r.txt ends within a line"
replays r.txt 2 "r.txt: the replay is cut short after line $(wc -l <r.txt)"
echo "record_replay: all checks passed"
