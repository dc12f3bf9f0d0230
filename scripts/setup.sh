#!/usr/bin/env bash
# Installs every Debian package the project needs. Does nothing when all are
# present; uses sudo when not run as root. `setup.sh fuzz` also installs
# clang and its runtime libraries (libFuzzer and the sanitizers), which only
# `make fuzz` needs; `setup.sh balance` gnuplot, which only the balance
# report (scripts/balance.sh) needs; `setup.sh window` the X server and
# tools of scripts/window_checks.sh (and of `xvfb-run make run`); `setup.sh
# cross` the builds for other CPUs of the cross-build check
# (scripts/build-cross.sh): Debian's aarch64 cross compilers, qemu-user, and
# the arm64 libraries, through Debian's multiarch (dpkg --add-architecture
# arm64); `setup.sh package` the tools that build and check the Debian
# package (make package, scripts/package_check.sh); `setup.sh perf` perf,
# which docs/performance.md's start-up figure is measured with.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libasound2-dev libpng-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core time
)
case "${1:-}" in
  fuzz) packages+=(clang libclang-rt-dev) ;;
  balance) packages+=(gnuplot-nox) ;;
  window) packages+=(xvfb xauth xdotool imagemagick x11-utils bc) ;;
  cross) packages+=(crossbuild-essential-arm64 qemu-user
                    libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libbox2d-dev:arm64) ;;
  package) packages+=(dpkg-dev fakeroot file lintian desktop-file-utils appstream man-db) ;;
  perf) packages+=(linux-perf) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup: need root or sudo to install: ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# The arm64 packages need their architecture known to dpkg (and apt's lists
# of it, which the update below fetches).
if [[ " ${missing[*]}" == *:arm64* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "setup: adding the arm64 architecture (multiarch)" >&2
  "${sudo[@]}" dpkg --add-architecture arm64
fi
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
