#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs every test, then
# fuzzes every parser of outside input for a bounded time (scripts/fuzz.sh; FUZZ_SECONDS=0 skips).
# Tests that open a window get a virtual X server when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
run_ctest() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset dev "$@"
  else
    ctest --preset dev "$@"
  fi
}
if ! run_ctest "$@"; then
  # Their output scrolled past among hundreds of others; the end of a log is what gets read.
  echo "test: the failed tests once more, with their output"
  run_ctest --rerun-failed -j1 || true
  exit 8
fi
[ "${FUZZ_SECONDS:-20}" = 0 ] || ./scripts/fuzz.sh
