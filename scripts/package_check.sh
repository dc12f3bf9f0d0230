#!/usr/bin/env bash
# Checks the Debian package (make package builds it first): lintian shows no
# error, its desktop entry passes desktop-file-validate and its metainfo
# `appstreamcli validate --no-net`; installed into a fresh DESTDIR, the
# program runs from an empty folder with nothing of the build tree around
# (no path of the clone in any installed file, HOME and the working folder
# empty): --version says the project's version, a headless bot run and a
# screenshot work. Then, as root, `apt-get install` of the package, the
# installed program run, and `apt-get purge` leaving no file of `dpkg -L`
# behind (PACKAGE_CHECK_APT=0 skips that part; it is skipped where the
# package is installed already, so that an installed copy is never purged).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
tree=${PACKAGE_BUILD:-build-package}
fail() { echo "package_check: FAIL: $*" >&2; exit 1; }
say() { echo "package_check: $*"; }

start=$SECONDS
deb=$(PACKAGE_BUILD=$tree scripts/package.sh)
say "built $deb in $((SECONDS - start)) s"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $tree/CMakeCache.txt"
case $(basename "$deb") in
  "driftwing_${version}_amd64.deb" | "driftwing_${version}_$(dpkg --print-architecture).deb") ;;
  *) fail "the package is named $(basename "$deb")" ;;
esac

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# lintian: every tag it shows, failing on an error (docs/packaging.md says
# why each remaining one stays).
say "lintian:"
lintian --fail-on error --display-info "$deb" 2>&1 | { grep -v '^running with root privileges' || true; } ||
  fail "lintian found errors"

# The package's own files, as it would install them.
dpkg-deb -x "$deb" "$scratch/deb"
desktop-file-validate "$scratch"/deb/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$scratch"/deb/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
say "desktop entry and metainfo valid"

# A fresh DESTDIR, and the program run from there.
start=$SECONDS
DESTDIR="$scratch/dest" cmake --install "$tree" >/dev/null
installed=$(find "$scratch/dest" -path '*/games/driftwing' -type f)
[ -x "$installed" ] || fail "no games/driftwing installed under DESTDIR"
diff <(cd "$scratch/deb" && find . -type f | sort) <(cd "$scratch/dest" && find . -type f | sort) ||
  fail "cmake --install and the package install different files"
if grep -rlF "$root" "$scratch/dest"; then fail "installed files name the clone's path $root"; fi
mkdir "$scratch/empty" "$scratch/home"
run() {
  (cd "$scratch/empty" && env -i PATH=/usr/bin:/bin HOME="$scratch/home" "$@")
}
said=$(run "$installed" --version)
[ "$said" = "$version" ] || fail "--version says '$said', not $version"
report=$(run "$installed" --headless --bot --frames 600)
case $report in
  '{'*'"frames":600'*) ;;
  *) fail "the headless bot run reported: $report" ;;
esac
run "$installed" --screenshot x.png >/dev/null
file "$scratch/empty/x.png" | grep -q 'PNG image data, 720 x 1280' || fail "no 720x1280 PNG from --screenshot"
rm "$scratch/empty/x.png"
left=$(find "$scratch/empty" "$scratch/home" -mindepth 1)
[ -z "$left" ] || fail "the runs left files: $left"
say "DESTDIR install runs from an empty folder: --version $said, 600 headless frames, a screenshot ($((SECONDS - start)) s)"

# apt: install, run, purge, and nothing of the package left behind.
if [ "${PACKAGE_CHECK_APT:-1}" = 0 ]; then
  say "apt install and purge skipped (PACKAGE_CHECK_APT=0)"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  say "apt install and purge skipped: they need root"
  exit 0
fi
if dpkg-query -W -f='${Status}' driftwing 2>/dev/null | grep -q 'install ok installed'; then
  say "apt install and purge skipped: driftwing is installed on this machine already"
  exit 0
fi
start=$SECONDS
apt=(apt-get -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends)
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "$deb" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log"; fail "apt-get install $deb"; }
dpkg -L driftwing >"$scratch/files"
said=$(cd "$scratch/empty" && /usr/games/driftwing --version)
purged() { DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge driftwing >>"$scratch/apt.log" 2>&1; }
[ "$said" = "$version" ] || { purged; fail "the installed driftwing --version says '$said'"; }
(cd "$scratch/empty" && /usr/games/driftwing --headless --bot --frames 600 >/dev/null) ||
  { purged; fail "the installed program's headless run"; }
purged || { cat "$scratch/apt.log"; fail "apt-get purge driftwing"; }
left=()
while read -r path; do
  # A folder another package owns, or holds files in, stays.
  [ -e "$path" ] || continue
  if [ -d "$path" ] && { [ -n "$(ls -A "$path")" ] || dpkg -S "$path" >/dev/null 2>&1; }; then
    continue
  fi
  left+=("$path")
done <"$scratch/files"
[ ${#left[@]} -eq 0 ] || fail "purge left ${left[*]}"
say "apt install, run and purge: $(grep -vc '/$' "$scratch/files") paths, none left behind ($((SECONDS - start)) s)"
