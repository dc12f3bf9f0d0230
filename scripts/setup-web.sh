#!/usr/bin/env bash
# Sets up the web build: Debian's emscripten, the browsers the browser test
# drives (chromium, firefox-esr, WebKitGTK's driver, Xvfb for its window),
# and the libraries the page links (SDL2, FreeType, SDL2_ttf, Box2D,
# GoogleTest), built as static WebAssembly libraries from Debian's source
# packages into a prefix outside the clone, one per set of source versions.
# A second run finds the prefix and does nothing. The browser test's npm
# packages (tests/web/package-lock.json) and the audit's (tests/web/audit:
# Lighthouse and puppeteer-core) are installed by `npm ci` into the same
# cache, one folder per lock file, which each node_modules links to; npm
# downloads no browser. Prints the prefix on stdout (and only that);
# everything else goes to stderr. Nothing comes from anywhere but Debian's
# archive, through apt, and the npm registry, through npm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=web-env.sh
. "$here/web-env.sh"

# Raise when the way the libraries are built changes: a new prefix follows.
recipe=3
# dbus-x11: the session bus WebKitGTK's browser starts on Xvfb's display,
# as the browser test has been run with it.
tools=(emscripten chromium firefox-esr webkit2gtk-driver xvfb xauth dbus-x11 dpkg-dev cmake
       ninja-build libglm-dev nlohmann-json3-dev libcli11-dev fonts-dejavu-core fonttools unzip)
sources=(libsdl2 freetype libsdl2-ttf box2d googletest)
jobs=${JOBS:-$(nproc)}

log() { echo "setup-web: $*" >&2; }

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { log "need root or sudo for apt-get"; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

updated=false
apt_update() {
  $updated && return 0
  "${sudo[@]}" apt-get update -q >&2
  updated=true
}

install_tools() {
  local missing=() p
  for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  apt_update
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}

# The audit's packages, installed again only when the lock file changed.
# npm is Debian's unless a node with its own npm is there already.
install_npm_packages() {
  local audit=$here/../tests/web/audit
  if [ -f "$audit/node_modules/.package-lock.json" ] &&
     [ "$audit/node_modules/.package-lock.json" -nt "$audit/package-lock.json" ]; then
    return 0
  fi
  if ! command -v npm >/dev/null; then
    log "installing npm"
    apt_update
    "${sudo[@]}" apt-get install -y -q --no-install-recommends npm >&2
  fi
  log "installing the audit's npm packages (npm ci)"
  (cd "$audit" && npm ci --no-audit --no-fund --loglevel=error) >&2
}

# apt-get source needs deb-src entries: the deb lines' twins, in a file of ours.
ensure_deb_src() {
  local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  if grep -qsE '^(deb-src |Types:.*deb-src)' "${lists[@]}"; then return 0; fi
  log "adding deb-src entries"
  local deb822=/etc/apt/sources.list.d/debian.sources
  if [ -f "$deb822" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$deb822" |
      "${sudo[@]}" tee /etc/apt/sources.list.d/driftwing-deb-src.sources >/dev/null
  else
    grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed 's/^deb /deb-src /' | "${sudo[@]}" tee /etc/apt/sources.list.d/driftwing-deb-src.list >/dev/null
  fi
  updated=false
  apt_update
}

# The newest version of source package $1 that apt knows, or nothing.
source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -n 1
}

declare -A version
find_versions() {
  local s
  for s in "${sources[@]}"; do
    version[$s]=$(source_version "$s")
    if [ -z "${version[$s]}" ]; then
      apt_update
      version[$s]=$(source_version "$s")
    fi
    [ -n "${version[$s]}" ] || { log "apt knows no source package $s"; exit 1; }
  done
}

cache_key() {
  local s
  {
    echo "recipe=$recipe"
    echo "emscripten=$(dpkg-query -W -f='${Version}' emscripten)"
    for s in "${sources[@]}"; do echo "$s=${version[$s]}"; done
  } | sha256sum | cut -c1-16
}

# Every library is built with WebAssembly's own exceptions: a C++ throw must
# reach its catch through any library's frames.
common_flags=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
              -DCMAKE_C_FLAGS=-fwasm-exceptions -DCMAKE_CXX_FLAGS=-fwasm-exceptions
              -DCMAKE_EXE_LINKER_FLAGS=-fwasm-exceptions)

# Unpacks source package $1 and builds and installs it into $prefix with the
# remaining arguments as CMake settings.
build_library() {
  local package=$1
  shift
  log "building $package ${version[$package]}"
  (cd "$work/src" && apt-get source -q -o APT::Sandbox::User=root "$package=${version[$package]}" >&2)
  local dir
  dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
  [ -n "$dir" ] || { log "no source folder for $package"; exit 1; }
  local prepare=prepare_${package//-/_}
  if declare -F "$prepare" >/dev/null; then "$prepare" "$dir"; fi
  emcmake cmake -S "$dir" -B "$work/build/$package" "${common_flags[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >&2
  cmake --build "$work/build/$package" -j "$jobs" >&2
  cmake --install "$work/build/$package" >&2
}

# FreeType with the modules a TrueType font needs, no more: the TrueType
# driver and its tables, the auto-hinter and the anti-aliasing renderer (the
# page's font is DejaVu Sans). The other formats' drivers and renderers
# would be a sixth of the page's program.
prepare_freetype() {
  cat >"$1/include/freetype/config/ftmodule.h" <<'EOF'
/* The modules of the page's FreeType (scripts/setup-web.sh). */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
}

# The header-only libraries are used from Debian's packages as they are:
# their folders linked into the prefix (never the whole /usr/include, whose
# C library is not the page's), with a package config for each.
add_header_library() {
  local package=$1 target=$2 folder=$3
  ln -sfn "/usr/include/$folder" "$prefix/include/$folder"
  mkdir -p "$prefix/lib/cmake/$package"
  cat >"$prefix/lib/cmake/$package/${package}Config.cmake" <<EOF
# Debian's $folder headers, for the web build (scripts/setup-web.sh).
if(NOT TARGET $target)
  add_library($target INTERFACE IMPORTED)
  set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
endif()
EOF
}

build_all() {
  build_library libsdl2 -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_THREADS=OFF -DSDL_TEST=OFF
  build_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_library libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  build_library box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
  build_library googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON
  mkdir -p "$prefix/include"
  add_header_library glm glm::glm glm
  add_header_library nlohmann_json nlohmann_json::nlohmann_json nlohmann
  add_header_library CLI11 CLI11::CLI11 CLI
}

# The browser test's packages, pinned by the lock file: installed once per
# lock file into the cache, linked from the clone. No browser download
# (the browsers are Debian's).
install_node_modules() {
  local tests=$here/../tests/web lock key folder
  lock=$tests/package-lock.json
  key=$(cat "$lock" "$tests/package.json" | sha256sum | cut -c1-16)
  folder=$DRIFTWING_WEB_CACHE/node-$key
  if [ ! -f "$folder/.complete" ]; then
    if ! command -v npm >/dev/null; then  # Debian's node comes without it
      log "installing npm"
      apt_update
      "${sudo[@]}" apt-get install -y -q --no-install-recommends npm >&2
    fi
    log "installing the browser test's npm packages into $folder"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$lock" "$tests/package.json" "$folder/"
    (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >&2)
    touch "$folder/.complete"
  fi
  [ -L "$tests/node_modules" ] || rm -rf "$tests/node_modules"
  ln -sfn "$folder/node_modules" "$tests/node_modules"
}

install_tools
install_npm_packages
ensure_deb_src
find_versions
key=$(cache_key)
prefix=$DRIFTWING_WEB_CACHE/$key
mkdir -p "$DRIFTWING_WEB_CACHE"
# One builder at a time; a second run waits and then finds the prefix ready.
exec 9>"$DRIFTWING_WEB_CACHE/.lock"
flock 9
install_node_modules
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
log "building the web libraries into $prefix (SDL's configure step alone takes minutes)"
work=$DRIFTWING_WEB_CACHE/work-$key
rm -rf "$prefix" "$work"
mkdir -p "$work/src" "$work/build"
start=$SECONDS
build_all
for s in "${sources[@]}"; do echo "$s ${version[$s]}"; done >"$prefix/.complete"
rm -rf "$work"
log "web libraries ready in $((SECONDS - start)) s"
echo "$prefix"
