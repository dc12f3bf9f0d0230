#!/bin/sh
# notices_check.py on a NOTICES.md with SDL2_ttf's entry taken out and an
# entry for a library the page does not link put in: it must fail and name
# both, and nothing else.
#
# usage: check_test.sh CHECKER NOTICES WEB_CMAKE_TREE SITE_FOLDER
checker=$1 notices=$2 tree=$3 site=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
awk '/^## /{skip = ($0 == "## SDL2_ttf")} !skip' "$notices" >"$scratch/NOTICES.md"
cat >>"$scratch/NOTICES.md" <<'ENTRY'
## Ogg Vorbis

- Version: 1.3.7
- Licence: BSD-3-Clause
- Carried as: `libvorbis.a`
ENTRY
output=$(python3 "$checker" "$scratch/NOTICES.md" "$tree" "$site")
code=$?
status=0
[ "$code" -eq 1 ] || { echo "exit code $code, expected 1"; status=1; }
for fault in "libSDL2_ttf.a is carried by the page and has no entry in NOTICES.md" \
             "the entry \"Ogg Vorbis\" names libvorbis.a, which no build carries"; do
  case $output in
    *"FAIL: $fault"*) ;;
    *) echo "not said: $fault"; status=1 ;;
  esac
done
faults=$(printf '%s\n' "$output" | grep -c '^FAIL: ')
[ "$faults" -eq 2 ] || { echo "$faults faults, expected the 2 planted"; status=1; }
echo "--- notices_check said:"
printf '%s\n' "$output"
exit $status
