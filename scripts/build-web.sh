#!/usr/bin/env bash
# Builds the web page: the site in build-web/ (index.html, driftwing.js,
# .wasm, .data, the manifest, the icons, the service worker), its CMake tree
# in build-web/cmake. Arguments are the CMake targets to build (default: the
# page; `all` adds the unit tests). CI=true makes warnings errors.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/web-env.sh
prefix=$(scripts/setup-web.sh)
site=$(realpath -m "${WEB_BUILD:-build-web}")
tree=$site/cmake
werror=OFF
[ "${CI:-}" = true ] && werror=ON
# Configured again when the libraries' prefix or the warnings setting changed;
# from a fresh cache for a new prefix, whose libraries CMake must find anew
# (a cached library path would still name the old prefix's).
if [ -f "$tree/CMakeCache.txt" ] &&
   ! grep -qx "CMAKE_FIND_ROOT_PATH:UNINITIALIZED=$prefix" "$tree/CMakeCache.txt"; then
  rm -f "$tree/CMakeCache.txt"
fi
if [ ! -f "$tree/build.ninja" ] ||
   ! grep -qx "CMAKE_FIND_ROOT_PATH:UNINITIALIZED=$prefix" "$tree/CMakeCache.txt" ||
   ! grep -qx "DRIFTWING_WERROR:BOOL=$werror" "$tree/CMakeCache.txt"; then
  emcmake cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DDRIFTWING_PNG=OFF -DDRIFTWING_WERROR=$werror \
    -DDRIFTWING_WEB_SITE="$site" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
fi
[ $# -gt 0 ] || set -- web_page
cmake --build "$tree" -j "${JOBS:-$(nproc)}" --target "$@"
