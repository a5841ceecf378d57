#!/usr/bin/env bash
# The designer driven by real mouse and key events: on a new level it places a gate pair and a
# block from the palette and saves with Ctrl+S; the saved file must hold both, build in the game
# and be won by the bot. Needs an X display and xdotool; skipped (77) without them.
#   designer_mouse_run.sh DESIGNER GAME CONTENT_DIR
set -uo pipefail
designer=$1 game=$2 content=$3
[ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null || exit 77

work=$(mktemp -d)
trap 'kill -TERM $pid 2>/dev/null; rm -rf "$work"' EXIT
level=$work/designed.json
"$designer" "$level" --window 1280x800 --data-dir "$work/data" >"$work/designer.log" 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name Stickforge | head -1)
[ -n "$window" ] || { echo "no designer window"; cat "$work/designer.log"; exit 1; }
# Each step waits for the designer's log line that says it happened: a loaded machine draws
# slowly, and an event sent before the screen is up would be lost.
await() {
  for _ in $(seq 600); do grep -q "$1" "$work/designer.log" && return 0; sleep 0.2; done
  echo "never saw: $1"; cat "$work/designer.log"; exit 1
}
# Raised first: a window another program left on the display must not catch the click.
click() { xdotool windowraise "$window" mousemove --window "$window" "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.5; }
await "designer: ready"
click 125 206 # palette: Gates
await "placing Gates"
click 640 400 # the road, in the middle of the view
await "placed Gates"
click 125 251 # palette: Block
await "placing Block"
click 612 250 # the road, left of the middle and further on
await "placed Block"
# Typed through the X test extension into the focused window, and again while no save shows: a
# key sent to a window directly can be dropped by a busy display, and saving twice is harmless.
saved=no
for _ in $(seq 6); do
  xdotool windowraise "$window" windowfocus --sync "$window" key ctrl+s
  for _ in $(seq 50); do grep -q "level saved to" "$work/designer.log" && { saved=yes; break 2; }; sleep 0.2; done
done
[ "$saved" = yes ] || { echo "never saw: level saved to"; cat "$work/designer.log"; exit 1; }
kill -TERM $pid; wait $pid

grep -q '"MathGates":\[{"Position"' "$level" || { echo "no gate pair saved:"; cat "$level" "$work/designer.log"; exit 1; }
grep -q '"BreakableObstacles":\[{"Position"' "$level" || { echo "no block saved:"; cat "$level"; exit 1; }

# The game plays the saved file as its level 1, over the shipped content.
mkdir -p "$work/content/LevelsData"
for entry in "$content"/*; do [ "$(basename "$entry")" = LevelsData ] || ln -s "$entry" "$work/content/"; done
cp "$level" "$work/content/LevelsData/1.json"
summary=$("$game" --headless --autoplay --level 1 --seed 7 --content-dir "$work/content" --data-dir "$work/play" 2>&1 | tail -1)
echo "$summary"
[[ "$summary" == *"state=Success"* ]]
