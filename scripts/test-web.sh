#!/usr/bin/env bash
# The web job: builds the page and the unit tests for WebAssembly, runs the
# unit tests under node (leaving out by name, each with its reason, those
# listed in tests/web/node_skips.txt), the page's query rules
# (tests/web/query_test.mjs), then the browser test in headless
# Chromium (tests/web/browser_test.mjs), whose measurements it prints.
# Then the web build's game against the desktop's on a table of runs
# (scripts/cross_build_check.sh; the desktop program is $BUILD/app/driftwing).
# Arguments go to the browser test (--shots FOLDER, --no-measure).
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

# The page's query rules, against the desktop program's own.
node tests/web/query_test.mjs "${BUILD:-build}/app/driftwing"

node tests/web/browser_test.mjs "$site" "$@"
