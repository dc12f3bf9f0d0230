#!/bin/sh
# The window's faults that no unit test can reach, checked on a real X
# server (Xvfb, with xdotool and ImageMagick's import; `scripts/setup.sh
# window` installs them): no display, no sound card, focus lost and back,
# the window unmapped and mapped again (what iconifying does; Xvfb has no
# window manager to iconify it), and resized very wide and very tall. The
# window's pictures go to OUT for a person to look at.
#
# usage: scripts/window_checks.sh [PROGRAM [OUT]]
#   PROGRAM  default build/app/driftwing;  OUT  default /tmp/driftwing-window-checks

program=$(realpath "${1:-build/app/driftwing}")
out=${2:-/tmp/driftwing-window-checks}
mkdir -p "$out" || exit 1

if [ -z "$WINDOW_CHECKS_INSIDE" ]; then
  # No display at all: our message and exit 1.
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --frames 1 >"$out/no-display.log" 2>&1
  echo "no display: exit $? ($(head -1 "$out/no-display.log"))"
  WINDOW_CHECKS_INSIDE=1 exec xvfb-run -a -s "-screen 0 3200x3200x24" sh "$0" "$program" "$out"
fi

status=0
fail() { echo "FAIL: $*"; status=1; }
seconds() { date +%s.%N; }

# 600 frames are 10 s of play; the pauses below add about 6 s to the run.
start=$(seconds)
"$program" --frames 600 >"$out/window.log" 2>&1 &
game=$!
win=
for _ in $(seq 50); do
  win=$(xdotool search --name '^Driftwing$' 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { fail "no window"; kill "$game"; exit 1; }
xdotool windowmove "$win" 0 0 windowfocus "$win"
sleep 1
import -window "$win" "$out/playing.png"

root=$(xwininfo -root | awk '/Window id/ {print $4}')
xdotool windowfocus "$root"
sleep 3
import -window "$win" "$out/focus-lost.png"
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
echo "pictures in $out: playing.png focus-lost.png window-3000x400.png window-400x3000.png"
exit $status
