#!/usr/bin/env bash
# Builds every libFuzzer target (clang, address and undefined-behaviour sanitizers) and runs each
# for a bounded time on its seed corpus: the inputs kept in fuzz/corpus/<target>/ and the shipped
# files it reads. Kept inputs replay first, so a crash input added there stays a test. A crash
# found now is copied into fuzz/corpus/<target>/ to be committed, and the step fails.
# FUZZ_SECONDS sets the time per target (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"

targets=()
for source in fuzz/*.cpp; do
  name="$(basename "$source" .cpp)"
  targets+=("fuzz_$name")
done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target "${targets[@]}"

# Shipped files each target reads, as seeds.
shipped_seeds() {
  case "$1" in
    level_data) ls content/LevelsData/*.json ;;
    weapon_table) echo content/weapons.json ;;
    services_json) echo content/services.json ;;
    json_records) ls content/scenes/*.json ;;
  esac
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=()
start=$SECONDS
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  corpus="$work/$name"
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$name" ]; then cp fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true; fi
  for seed in $(shipped_seeds "$name"); do cp "$seed" "$corpus/shipped-$(echo "$seed" | tr / _)"; done
  echo "fuzz: $name for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/$name-" -print_final_stats=1 "$corpus" >"$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log"
    mkdir -p "fuzz/corpus/$name"
    for crash in "$work/$name"-*; do [ -f "$crash" ] && cp "$crash" "fuzz/corpus/$name/" && echo "fuzz: kept $crash in fuzz/corpus/$name/"; done
    failed+=("$name")
  else
    grep -E "^stat::number_of_executed_units|^Done" "$work/$name.log" | tr '\n' ' ' | sed "s/^/fuzz: $name: /"; echo
  fi
done
echo "fuzz: ${#targets[@]} targets in $((SECONDS - start))s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
