#!/usr/bin/env bash
# Installs what is missing, builds the game optimised and starts it. Extra arguments go to the
# game (for example --level 5, or --headless --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target stickforge
exec ./build/release/app/stickforge "$@"
