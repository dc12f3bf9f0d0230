#!/usr/bin/env bash
# The web job: builds the page and the unit tests for WebAssembly, runs the
# unit tests under node (leaving out by name, each with its reason, those
# listed in tests/web/node_skips.txt), the web build's game against the
# desktop's on a table of runs (scripts/cross_build_check.sh; the desktop
# program is $BUILD/app/driftwing), then the browser test in Chromium,
# Firefox and WebKit (tests/web/browser_test.mjs), whose measurements it
# prints; WebKit's window needs a display, which xvfb-run makes.
# Arguments go to the browser test (--engines LIST, --shots FOLDER,
# --no-measure, --only REGEX).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh all
site=${WEB_BUILD:-build-web}

skips=()
while read -r name reason; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  echo "test-web: skipped under node: $name ($reason)"
  skips+=("$name")
done <tests/web/node_skips.txt
exclude=$(IFS='|'; echo "^(${skips[*]//./\\.})\$")
ctest --test-dir "$site/cmake" --output-on-failure -j "${JOBS:-$(nproc)}" -E "$exclude"

scripts/cross_build_check.sh "${BUILD:-build}/app/driftwing" "$site/cmake/app/driftwing_node.js"

xvfb-run -a node tests/web/browser_test.mjs "$site" "$@"
