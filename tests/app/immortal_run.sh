#!/bin/sh
# --immortal on the program: the headless report and every dump say it is
# on (and nothing says so without it); the heaviest fight, level 100 against
# a fully upgraded ship, runs a minute of game time with every enemy alive,
# the level unchanged and no death of the player.
#
# usage: immortal_run.sh PROGRAM

program=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/driftwing-immortal.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
heaviest="--start-level 100 --ship Gunner --upgrade all=max --immortal"

fail() {
  echo "immortal_run: $1"
  [ -f "$scratch/out" ] && cat "$scratch/out"
  exit 1
}
has() { grep -q -- "$1" "$scratch/out" || fail "no '$1' in the output"; }

"$program" --headless --frames 5 >"$scratch/out" || fail "a plain run failed"
grep -q immortal "$scratch/out" && fail "a plain report mentions immortality"
"$program" --headless --frames 5 --immortal >"$scratch/out" || fail "an immortal run failed"
has '"immortal":true'

# The bot fights through the fire for a minute; nothing dies, so nothing is won.
# shellcheck disable=SC2086
"$program" --headless --bot --frames 3600 $heaviest >"$scratch/out" || fail "the bot's run failed"
has '"frames":3600,'
has '"level":100,"levels_won":0,'
has '"deaths":0,'
has '"immortal":true'

# Standing and circling in it for a minute: the same enemies, all alive, and
# the base's shield worn down by the hits that still land.
printf 'hold right\nframes 1\ndump\nframes 3600\ndump\n' >"$scratch/script.txt"
# shellcheck disable=SC2086
"$program" --headless --script "$scratch/script.txt" $heaviest >"$scratch/run" ||
  { cp "$scratch/run" "$scratch/out"; fail "the scripted run failed"; }
grep '^{"frame"' "$scratch/run" >"$scratch/out"
[ "$(grep -c '"immortal":true' "$scratch/out")" -eq 2 ] || fail "a dump does not say immortal"
grep -q '"dead":true' "$scratch/out" && fail "something died"
kinds() { sed -n "$1p" "$scratch/out" | grep -o '"kind":"[A-Za-z]*"' | tr '\n' ' '; }
[ -n "$(kinds 1)" ] && [ "$(kinds 1)" = "$(kinds 2)" ] || fail "the enemies changed"
sed -n 2p "$scratch/out" | grep -q '"level":100,' || fail "the level changed"
shield() { sed -n "$1p" "$scratch/out" | grep -o '"ShieldText":"[0-9]*"'; }
[ -n "$(shield 1)" ] && [ "$(shield 1)" != "$(shield 2)" ] ||
  fail "the base's shield did not change: $(shield 1) / $(shield 2)"
exit 0
