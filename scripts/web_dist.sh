#!/usr/bin/env bash
# make web-dist: builds the web page and writes it as a zip for any web host,
# driftwing-web-VERSION.zip in $WEB_DIST (default: the site folder's name
# with -dist), with HOSTING.md (scripts/web_dist.py).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh >&2
site=$(realpath -m "${WEB_BUILD:-build-web}")
written=$(python3 scripts/web_dist.py "$site" dist/HOSTING.md "${WEB_DIST:-$site-dist}")
echo "web-dist: wrote $written"
