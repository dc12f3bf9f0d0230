#!/usr/bin/env bash
# make package: the Debian package driftwing_VERSION_ARCH.deb, built by
# CPack in a tree of its own (build-package/, or $PACKAGE_BUILD) with
# Debian's compiler flags (hardened) and the program in /usr/games. Prints
# where it wrote the package, and only that, on stdout.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
tree=${PACKAGE_BUILD:-build-package}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# GCC 12 warns of an overlapping memcpy inside std::string's operator+ at
# -O2 with _FORTIFY_SOURCE, a known false alarm (GCC bug 105329): shown,
# never an error.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) -Wno-error=restrict"
ldflags=$(dpkg-buildflags --get LDFLAGS)
werror=OFF
[ "${CI:-}" = true ] && werror=ON
# Configured again when the flags or the warnings setting changed.
if [ ! -f "$tree/build.ninja" ] ||
   ! grep -qxF "CMAKE_CXX_FLAGS:STRING=$cxxflags" "$tree/CMakeCache.txt" ||
   ! grep -qx "DRIFTWING_WERROR:BOOL=$werror" "$tree/CMakeCache.txt"; then
  # shellcheck disable=SC2086 # CMAKE_FLAGS holds several settings
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DDRIFTWING_INSTALL_BINDIR=games -DDRIFTWING_WERROR=$werror \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" ${CMAKE_FLAGS:-} >&2
fi
cmake --build "$tree" -j "${JOBS:-$(nproc)}" --target driftwing driftwing_dist >&2
written=$(cd "$tree" && cpack -G DEB | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')
[ -f "$written" ] || { echo "package: cpack wrote no package" >&2; exit 1; }
echo "$written"
