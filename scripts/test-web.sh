#!/usr/bin/env bash
# The web job: builds the page and the unit tests for WebAssembly, runs the
# unit tests under node (leaving out by name, each with its reason, those
# listed in tests/web/node_skips.txt), the page's query rules
# (tests/web/query_test.mjs), then the game of the web build, of an aarch64
# build (under qemu-aarch64) and of an x86-64-v3 build
# (scripts/build-cross.sh) against the desktop's on a table of runs
# (scripts/cross_build_check.sh; the desktop program is
# $BUILD/app/driftwing), then the browser test in Chromium, Firefox and
# WebKit (tests/web/browser_test.mjs), whose measurements it prints;
# WebKit's window needs a display, which xvfb-run makes. Arguments go to the
# browser test (--engines LIST, --shots FOLDER, --no-measure, --only REGEX).
# Then what a phone player expects of the page (tests/web/audit/phone_test.mjs),
# and, with the measurements, the time to the first menu on a throttled mid
# phone and Lighthouse's audit, both written into docs/web.md.
# Last, the bundle of make web-dist unpacked, served gzip-compressed from a
# sub-folder and tested in the browser again (tests/web/bundle_test.mjs).
# The page's sizes are checked against docs/web.md's table first of all;
# without --shots, the pictures that the browser test takes in Chromium
# are compared with docs/'s.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh all
site=${WEB_BUILD:-build-web}
# docs/web.md's size table against the page just built.
python3 scripts/doc_figures.py . --site "$site"

skips=()
while read -r name reason; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  echo "test-web: skipped under node: $name ($reason)"
  skips+=("$name")
done <tests/web/node_skips.txt
exclude=$(IFS='|'; echo "^(${skips[*]//./\\.})\$")
ctest --test-dir "$site/cmake" --output-on-failure -j "${JOBS:-$(nproc)}" -E "$exclude"

scripts/build-cross.sh
# The x86-64-v3 program runs as it is on a CPU that has the level (glibc's
# loader says), else under qemu's emulation of a CPU that has.
v3=()
/lib64/ld-linux-x86-64.so.2 --help 2>/dev/null | grep -q 'x86-64-v3 (supported' ||
  v3=(qemu-x86_64 -cpu max)
scripts/cross_build_check.sh "${BUILD:-build}/app/driftwing" \
  "web=node --no-experimental-fetch $site/cmake/app/driftwing_node.js" \
  "aarch64=qemu-aarch64 build-aarch64/app/driftwing" \
  "x86-64-v3=${v3[*]} build-x86-64-v3/app/driftwing"

# The page's query rules, against the desktop program's own.
node tests/web/query_test.mjs "${BUILD:-build}/app/driftwing"

# The browser test takes Chromium's pictures of the page too, which must be
# docs/'s (scripts/doc_pictures.py), unless it is asked to put them
# elsewhere or to leave Chromium out.
if [[ " $* " == *" --shots "* || " $* " == *" --engines "* ]]; then
  xvfb-run -a node tests/web/browser_test.mjs "$site" "$@"
else
  shots=$(mktemp -d "${TMPDIR:-/tmp}/driftwing-web-shots.XXXXXX")
  trap 'rm -rf "$shots"' EXIT
  xvfb-run -a node tests/web/browser_test.mjs "$site" --shots "$shots" "$@"
  python3 scripts/doc_pictures.py . --shots "$shots"
fi
node tests/web/audit/phone_test.mjs "$site"
if [[ " $* " != *" --no-measure "* ]]; then
  node tests/web/audit/load_time.mjs "$site" --write docs/web.md
  node tests/web/audit/audit.mjs "$site" --write docs/web.md
fi

zip=$(WEB_DIST="$(realpath -m "$site")-dist" scripts/web_dist.sh | sed -n 's/^web-dist: wrote //p')
xvfb-run -a node tests/web/bundle_test.mjs "$zip" --no-measure
