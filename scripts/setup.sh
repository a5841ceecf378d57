#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Safe to run again.
#   ./scripts/setup.sh        what the build, the tests and the .deb need
#   ./scripts/setup.sh web    that, and what the browser version and its tests need
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libgles-dev libegl-dev libx11-dev
  libbullet-dev libopenal-dev libsqlite3-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libstb-dev
  clang-14 libclang-rt-14-dev
  valgrind
  xvfb xauth
  help2man lintian desktop-file-utils dpkg-dev
)
if [ "${1:-}" = web ]; then
  packages+=(emscripten tcl chromium)
  # Debian's npm, unless a Node.js with its own npm is installed already.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
