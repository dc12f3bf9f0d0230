#!/bin/sh
# scripts/doc_figures.py and scripts/doc_pictures.py on a copy of the docs
# with one drift planted at a time: each must fail and name what drifted,
# and doc_figures.py --write must mend what it names.
#
# usage: drift_test.sh ROOT PROGRAM
root=$1 program=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/driftwing-drift.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
status=0
copy=$scratch/root

# A fresh copy of what the two checks read.
fresh() {
  rm -rf "$copy"
  mkdir -p "$copy/scripts"
  cp -r "$root/README.md" "$root/docs" "$root/tests" "$copy/" || exit 1
  cp "$root/scripts/doc_figures.py" "$root/scripts/doc_pictures.py" \
     "$root/scripts/balance_csv.py" "$root/scripts/balance.sh" "$copy/scripts/" || exit 1
}
# expect NAME CODE TEXT COMMAND...: COMMAND exits CODE and says TEXT.
expect() {
  name=$1 code=$2 text=$3
  shift 3
  output=$("$@" 2>&1)
  got=$?
  if [ "$got" -ne "$code" ]; then
    echo "FAIL: $name: exit $got, expected $code"; echo "$output"; status=1
  elif ! printf '%s' "$output" | grep -qF -- "$text"; then
    echo "FAIL: $name: does not say: $text"; echo "$output"; status=1
  else
    echo "ok: $name"
  fi
}
figures() { python3 "$copy/scripts/doc_figures.py" "$copy" "$@"; }
pictures() { python3 "$copy/scripts/doc_pictures.py" "$copy" "$program"; }

fresh
expect "the docs as they are" 0 "as made" figures

fresh
echo "--bot --frames 10 --seed 99" >>"$copy/tests/web/cross_build_runs.txt"
runs=$(grep -c '^--' "$copy/tests/web/cross_build_runs.txt")
expect "a cross-build run added" 1 "it is
$runs" figures
figures --write >/dev/null
expect "the run count written" 0 "as made" figures
grep -q "<!-- figure:cross-build-runs -->$runs<!-- /figure -->" "$copy/docs/testing.md" ||
  { echo "FAIL: --write did not put $runs in docs/testing.md"; status=1; }

fresh
echo 'no_such_case | --screenshot readonly/x.png | 1 | - | - | x' >>"$copy/tests/app/cases.txt"
expect "a case skipped as root added" 1 "app_no_such_case" figures

fresh
printf 'SdlAudioTest.X  planted: a reason of a new kind\n' >>"$copy/tests/web/node_skips.txt"
expect "a node skip added" 1 "one of planted" figures

fresh
sed -i 's/^MAXED_BOUND=.*/MAXED_BOUND=1800/' "$copy/tests/app/soak.sh"
expect "a soak bound raised" 1 "1,800 with every upgrade" figures

fresh
sed -i 's/^7,20,0.5,/7,20,0.45,/' "$copy/docs/balance.csv"
expect "a level of the balance table won less" 1 "7 (45%)" figures

fresh
sed -i 's|<!-- figure:node-skips -->|<!-- figure:node-skip -->|' "$copy/docs/web.md"
expect "a block of no figure's name" 1 "no figure is named node-skip" figures
expect "a figure that no doc holds" 1 "no doc holds the figure node-skips" figures

fresh
mkdir -p "$scratch/site/icons"
for file in driftwing.wasm driftwing.data driftwing.js index.html manifest.webmanifest \
            service-worker.js icons/icon-192.png; do
  echo "$file" >"$scratch/site/$file"
done
expect "a web page of other sizes" 1 "driftwing.wasm\` (the game) | 15 |" \
  figures --site "$scratch/site"
expect "a web page without one of its files" 1 "\`query.js\` (missing from the page)" \
  figures --site "$scratch/site"
echo new >"$scratch/site/new.js"
expect "a web page with a file of no row" 1 "\`new.js\` (in no row" figures --site "$scratch/site"

fresh
expect "the pictures as they are" 0 "each as docs/ holds it" pictures

fresh
sed -i 's/--ship Gunner --upgrade all=max --frames 200/--ship Gunner --upgrade all=max --frames 201/' \
  "$copy/docs/pictures.md"
expect "a picture's command changed" 1 "docs/turret-fan.png (\`--start-level 12 --ship Gunner --upgrade all=max --frames 201\`) is not what its command makes" pictures

fresh
sed -i 's/`--lang en --frames 30`/`--lang xx --frames 30`/' "$copy/docs/pictures.md"
expect "a picture's command that fails" 1 "docs/screen-menu-en.png (\`--lang xx --frames 30\`): exit 2" pictures

fresh
cp "$copy/docs/turret-fan.png" "$copy/docs/stray.png"
expect "a picture that no command makes" 1 "docs/stray.png: no command in docs/pictures.md makes it" \
  pictures

fresh
mkdir -p "$scratch/shots"
cp "$copy"/docs/web-*.png "$scratch/shots/"
expect "the page's pictures as they are" 0 "5 of the page's pictures as docs/ holds them" \
  python3 "$copy/scripts/doc_pictures.py" "$copy" --shots "$scratch/shots"
cp "$copy/docs/web-ships-540x960.png" "$scratch/shots/web-menu-540x960.png"
rm "$scratch/shots/web-sideways-960x540.png"
expect "a page's picture changed" 1 "docs/web-menu-540x960.png is not the page's picture" \
  python3 "$copy/scripts/doc_pictures.py" "$copy" --shots "$scratch/shots"
expect "a page's picture missing" 1 "the browser test wrote no web-sideways-960x540.png" \
  python3 "$copy/scripts/doc_pictures.py" "$copy" --shots "$scratch/shots"

exit $status
