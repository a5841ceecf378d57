#!/usr/bin/env bash
# Builds the browser version into build/web/ with Debian's emscripten, from Debian's packages only.
#   ./scripts/web.sh          build (the libraries once, then only the game)
#   ./scripts/web.sh --test   build, then play it in headless Chromium (tests/web/)
# SDL2, FreeType, Bullet and SQLite are built from Debian's source packages into a prefix kept
# in $STICKFORGE_WEB_CACHE (default ~/.cache/stickforge/web), outside the work tree, so later
# builds and other clones reuse it; delete that folder to rebuild them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1 ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

./scripts/setup.sh web

cache=${STICKFORGE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stickforge/web}
prefix=$cache/prefix
sources=$cache/src
jobs=4
mkdir -p "$prefix" "$sources"

# emscripten's JavaScript tools load their modules from Debian's shared Node.js folder, and it
# writes its configuration and cache under HOME.
export NODE_PATH=/usr/share/nodejs
if [ ! -w "${HOME:-/nonexistent}" ]; then
  export HOME=$cache/home
  mkdir -p "$HOME"
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# apt-get source needs the source lists of the archive the machine already installs from.
enable_source_lists() {
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then return; fi
  local list=/etc/apt/sources.list.d/stickforge-deb-src
  echo "web: enabling Debian's source lists in $list.*"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && [[ $f != $list.sources ]] || continue
    sed -n 's/^Types: deb$/Types: deb-src/; p' "$f"
    echo
  done | "${sudo_cmd[@]}" tee "$list.sources" >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | "${sudo_cmd[@]}" tee "$list.list" >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks Debian's source of $1 once; prints its folder.
source_folder() {
  local package=$1
  local folder
  folder=$(find "$sources" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
  if [ -z "$folder" ]; then
    enable_source_lists
    (cd "$sources" && apt-get source -qq "$package" >&2)
    folder=$(find "$sources" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
  fi
  echo "$folder"
}

# Builds one CMake project of $1's source into the prefix, unless its stamp says it is there.
cmake_library() {
  local package=$1
  shift
  local stamp=$prefix/.built-$package
  [ -f "$stamp" ] && return
  local source
  source=$(source_folder "$package")
  echo "web: building $package into $prefix"
  local build=$cache/build/$package
  mkdir -p "$cache/build"
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
    { tail -n 30 "$build.log"; exit 1; }
  cmake --build "$build" -j"$jobs" >>"$build.log" 2>&1 && cmake --install "$build" >>"$build.log" 2>&1 ||
    { tail -n 30 "$build.log"; exit 1; }
  touch "$stamp"
}

# SQLite's amalgamation is generated from its source tree by a native build step, then compiled
# with emcc: no threads in the page, no extensions to load, and no WAL (it needs shared memory).
sqlite_library() {
  local stamp=$prefix/.built-sqlite3
  [ -f "$stamp" ] && return
  local source
  source=$(source_folder sqlite3)
  echo "web: building sqlite3 into $prefix"
  local build=$cache/build/sqlite3
  rm -rf "$build"
  mkdir -p "$build" "$prefix/include" "$prefix/lib"
  (cd "$build" && "$source/configure" --disable-tcl >"$build.log" 2>&1 && make sqlite3.c >>"$build.log" 2>&1) ||
    { tail -n 30 "$build.log"; exit 1; }
  emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$prefix/include/"
  touch "$stamp"
}

# Header-only libraries come as they are from their Debian -dev packages; copied once, so their
# times stay as they were and the game is not rebuilt for nothing.
header_libraries() {
  local stamp=$prefix/.copied-headers
  [ -f "$stamp" ] && return
  mkdir -p "$prefix/include"
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/stb "$prefix/include/"
  touch "$stamp"
}

cmake_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_library bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF
sqlite_library
header_libraries

# The game itself; its CMake tree is build/web-cmake, its page build/web/.
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DSF_BUILD_TESTS=OFF \
  -DSF_BUILD_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" -DSF_WEB_OUTPUT_DIR="$root/build/web" >/dev/null
cmake --build build/web-cmake -j"$jobs" --target stickforge
echo "web: build/web/index.html"

if [ "$run_tests" -eq 1 ]; then
  (cd tests/web && npm ci --no-audit --no-fund --silent)
  exec node --test tests/web/
fi
