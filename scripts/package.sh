#!/usr/bin/env bash
# Builds the Debian package of the game into build/package/ and checks it with lintian.
#   ./scripts/package.sh [-DNAME=VALUE...]   settings for the package's CMake configuration, e.g.
#   ./scripts/package.sh -DSF_PACKAGE_CONTACT="Jane Doe <jane@example.org>"
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset package "$@" >/dev/null
cmake --build --preset package -j4
desktop-file-validate packaging/stickforge.desktop
(cd build/package && cpack -G DEB >/dev/null)
deb=$(ls -t build/package/stickforge_*.deb | head -n 1)
lintian --fail-on error "$deb"
echo "package: $deb"
