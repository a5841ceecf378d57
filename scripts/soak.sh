#!/usr/bin/env bash
# Not in CI: the bot plays levels FIRST to LAST (default 1 to 80) back to back in one process of
# the sanitized dev build. Prints peak and final resident memory; fails on any sanitizer report,
# a non-zero exit, or resident memory that keeps growing (the last quarter of the run more than
# GROWTH_PERCENT, default 10, above the level it had after the first quarter).
set -euo pipefail
cd "$(dirname "$0")/.."
first="${1:-1}"
last="${2:-80}"
growth_percent="${GROWTH_PERCENT:-10}"
game=build/dev/app/stickforge
cmake --preset dev >/dev/null
cmake --build --preset dev -j4 --target stickforge

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
count=$((last - first + 1))
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$game" --headless --autoplay --seed 7 --level "$first" --play-levels "$count" --data-dir "$work/data" \
  >"$work/out.log" 2>&1 &
pid=$!
: >"$work/rss"
while kill -0 "$pid" 2>/dev/null; do
  awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null >>"$work/rss" || true
  # Kept from the last sample that could read it: the process may end between two reads.
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -z "$hwm" ] || echo "$hwm" >"$work/hwm"
  sleep 0.5
done
status=0
wait "$pid" || status=$?

samples=$(wc -l <"$work/rss")
peak_kb=$(cat "$work/hwm" 2>/dev/null || echo 0)
final_kb=$(tail -n 1 "$work/rss")
early_kb=$(sed -n "$((samples / 4 + 1))p" "$work/rss")
late_kb=$(tail -n $((samples / 4 + 1)) "$work/rss" | sort -n | tail -n 1)
echo "soak: levels $first to $last, exit $status, $samples samples"
echo "soak: peak resident $((peak_kb / 1024)) MB, final $((final_kb / 1024)) MB," \
  "after the first quarter $((early_kb / 1024)) MB, most in the last quarter $((late_kb / 1024)) MB"
grep -E "^level|^run:" "$work/out.log" | tail -n 3 || true

fail=0
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$work/out.log"; then
  grep -E -A20 "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$work/out.log" | head -n 40
  echo "soak: sanitizer report"; fail=1
fi
[ "$status" -eq 0 ] || { tail -n 20 "$work/out.log"; echo "soak: exit $status"; fail=1; }
if [ "$late_kb" -gt $((early_kb + early_kb * growth_percent / 100)) ]; then
  echo "soak: resident memory grew by more than ${growth_percent}%"; fail=1
fi
exit "$fail"
