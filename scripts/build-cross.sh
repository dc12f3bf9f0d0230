#!/usr/bin/env bash
# Builds the game's program for the cross-build check on other CPUs, each in
# its own folder: aarch64 with Debian's cross compilers and arm64 libraries
# (build-aarch64/, cmake/aarch64-linux-gnu.cmake; it runs under
# qemu-aarch64), and x86-64-v3 (-march=x86-64-v3: AVX2 and fused
# multiply-adds within reach, build-x86-64-v3/). Both are Release builds of
# the program alone (no tests, no PNG). Installs what they need first
# (scripts/setup.sh cross). CI=true makes warnings errors.
#   scripts/build-cross.sh            # both
#   scripts/build-cross.sh aarch64    # one of them
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh cross
werror=OFF
[ "${CI:-}" = true ] && werror=ON
# GCC 12's -Wrestrict is wrong about a literal + a string at -O3 (the Release
# builds here; the desktop's RelWithDebInfo is -O2): off for these two.
quiet=-Wno-restrict
[ $# -gt 0 ] || set -- aarch64 x86-64-v3
for cpu in "$@"; do
  case "$cpu" in
    aarch64) settings=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake"
                       -DCMAKE_CXX_FLAGS="$quiet") ;;
    x86-64-v3) settings=(-DCMAKE_CXX_FLAGS="-march=x86-64-v3 $quiet") ;;
    *) echo "build-cross: no such build: $cpu (aarch64, x86-64-v3)" >&2; exit 2 ;;
  esac
  tree=build-$cpu
  if [ ! -f "$tree/build.ninja" ] || ! grep -qx "DRIFTWING_WERROR:BOOL=$werror" "$tree/CMakeCache.txt" ||
     ! grep -q -- "$quiet" "$tree/CMakeCache.txt"; then
    # shellcheck disable=SC2086  # CMAKE_FLAGS is a list of settings
    cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRIFTWING_TESTS=OFF \
      -DDRIFTWING_PNG=OFF -DDRIFTWING_WERROR=$werror "${settings[@]}" ${CMAKE_FLAGS:-} >/dev/null
  fi
  cmake --build "$tree" -j "${JOBS:-$(nproc)}" --target driftwing
done
