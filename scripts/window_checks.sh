#!/bin/sh
# The window's faults that no unit test can reach, checked on a real X
# server (Xvfb, with xdotool and ImageMagick's import; `scripts/setup.sh
# window` installs them): no display, no sound card, focus lost and back,
# the window unmapped and mapped again (what iconifying does; Xvfb has no
# window manager to iconify it), resized very wide and very tall, the keys
# Escape and k while the bot plays, several shots within a second (each a
# file of its own), and one run of the sanitizer build in the window. The
# window's pictures go to OUT for a person to look at; the veil over the
# menu with focus lost must be docs/screen-paused.png.
#
# usage: [SANITIZED=PROGRAM] scripts/window_checks.sh [PROGRAM [OUT]]
#   PROGRAM    default build/app/driftwing;  OUT  default /tmp/driftwing-window-checks
#   SANITIZED  the sanitizer build's program, default build-asan/app/driftwing
#              (`make sanitize` builds it); "none" leaves that run out

program=$(realpath "${1:-build/app/driftwing}")
out=${2:-/tmp/driftwing-window-checks}
sanitized=${SANITIZED:-build-asan/app/driftwing}
[ "$sanitized" = none ] || sanitized=$(realpath "$sanitized")
suppressions=$(realpath "$(dirname "$0")/../tests/lsan.supp")
mkdir -p "$out" || exit 1

if [ -z "$WINDOW_CHECKS_INSIDE" ]; then
  # No display at all: our message and exit 1.
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --frames 1 >"$out/no-display.log" 2>&1
  echo "no display: exit $? ($(head -1 "$out/no-display.log"))"
  WINDOW_CHECKS_INSIDE=1 SANITIZED=$sanitized exec xvfb-run -a -s "-screen 0 3200x3200x24" \
    sh "$0" "$program" "$out"
fi

status=0
fail() { echo "FAIL: $*"; status=1; }
seconds() { date +%s.%N; }
# The game's window, once it shows (within 5 s), moved to the corner and
# focused; empty when none shows.
find_window() {
  for _ in $(seq 50); do
    found=$(xdotool search --name '^Driftwing$' 2>/dev/null | head -1)
    if [ -n "$found" ]; then
      xdotool windowmove "$found" 0 0 windowfocus "$found"
      echo "$found"
      return
    fi
    sleep 0.1
  done
}

# 600 frames are 10 s of play; the pauses below add about 6 s to the run.
start=$(seconds)
"$program" --frames 600 >"$out/window.log" 2>&1 &
game=$!
win=$(find_window)
[ -n "$win" ] || { fail "no window"; kill "$game"; exit 1; }
sleep 1
import -window "$win" "$out/playing.png"

root=$(xwininfo -root | awk '/Window id/ {print $4}')
xdotool windowfocus "$root"
sleep 3
import -window "$win" "$out/focus-lost.png"
# The pause veil in docs/pictures.md is this picture, byte for byte.
veil=$(dirname "$0")/../docs/screen-paused.png
if cmp -s "$out/focus-lost.png" "$veil"; then
  echo "the pause veil: docs/screen-paused.png, byte for byte"
else
  fail "the pause veil ($out/focus-lost.png) is not docs/screen-paused.png (copy it there if the game's menu changed)"
fi
xdotool windowfocus "$win"
sleep 0.5

xdotool windowunmap "$win"
sleep 3
xdotool windowmap "$win" windowfocus "$win"
sleep 0.5

for size in 3000x400 400x3000; do
  xdotool windowsize "$win" "${size%x*}" "${size#*x}"
  sleep 1
  import -window "$win" "$out/window-$size.png"
  echo "resized to $size: the window is $(xwininfo -id "$win" | awk '/Width/ {w=$2} /Height/ {h=$2} END {print w "x" h}')"
done

wait "$game"
code=$?
elapsed=$(echo "$(seconds) - $start" | bc)
echo "600 frames took ${elapsed} s with 6 s of pauses; exit $code"
[ "$code" -eq 0 ] || fail "exit $code"
[ "$(echo "$elapsed > 15" | bc)" -eq 1 ] || fail "the pauses did not hold the frames"
warnings=$(grep -c "no audio device, the game runs in silence" "$out/window.log")
echo "no sound card: $warnings warning(s)"
[ "$warnings" -le 1 ] || fail "more than one audio warning"

# The bot plays; four presses of k within half a second, then Escape. Each
# "Took" line names a file of its own that is there, and Escape quits long
# before the 3600 frames are up.
data="$out/data"
rm -rf "$data"
XDG_DATA_HOME="$data" "$program" --bot --frames 3600 >"$out/bot.log" 2>&1 &
game=$!
win=$(find_window)
if [ -z "$win" ]; then
  fail "no window for the bot"
  kill "$game"
else
  sleep 2
  xdotool key --delay 100 k k k k
  sleep 0.5
  xdotool key Escape
  wait "$game"
  code=$?
  took=$(sed -n 's/^info: Took screenshot to: //p' "$out/bot.log")
  shots=$(printf '%s\n' "$took" | grep -c .)
  distinct=$(printf '%s\n' "$took" | grep . | sort -u | wc -l)
  kept=$(printf '%s\n' "$took" | while IFS= read -r f; do [ -s "$f" ] && echo "$f"; done | wc -l)
  echo "the bot playing, k four times and Escape: exit $code, $shots shot(s), $distinct name(s), $kept file(s)"
  grep -q '^info: Application.Exit()' "$out/bot.log" || fail "Escape did not quit while the bot played"
  [ "$code" -eq 0 ] || fail "the bot's run: exit $code"
  [ "$shots" -eq 4 ] || fail "k while the bot played: $shots shot(s), not 4"
  [ "$distinct" -eq "$shots" ] && [ "$kept" -eq "$shots" ] || fail "shots replaced one another"
fi

# The sanitizer build in a real window: 120 frames, exit 0, no report (the
# leaks it meets in system libraries are listed in tests/lsan.supp).
if [ "$sanitized" = none ]; then
  echo "the sanitizer build: left out (SANITIZED=none)"
elif [ ! -x "$sanitized" ]; then
  fail "no sanitizer build at $sanitized (make sanitize builds it; SANITIZED=none leaves it out)"
else
  LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
    "$sanitized" --frames 120 >"$out/sanitized.log" 2>&1
  code=$?
  echo "the sanitizer build, 120 frames in the window: exit $code"
  [ "$code" -eq 0 ] || fail "the sanitizer build: exit $code (see $out/sanitized.log)"
fi

echo "pictures in $out: playing.png focus-lost.png window-3000x400.png window-400x3000.png"
exit $status
