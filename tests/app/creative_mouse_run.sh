#!/usr/bin/env bash
# Creative mode driven by real mouse events: a click on a road colour, the run page's tab and a
# held damage plus that must repeat; the next run of the game starts with the colour chosen.
# Needs an X display and xdotool; skipped (77) without them.
#   creative_mouse_run.sh GAME CONTENT_DIR
set -uo pipefail
game=$1 content=$2
[ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null || exit 77

work=$(mktemp -d)
trap 'kill -TERM $pid 2>/dev/null; rm -rf "$work"' EXIT
log=$work/creative.log
"$game" --creative --level 3 --window 540x960 --seed 7 --content-dir "$content" --data-dir "$work/data" >"$log" 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name Stickforge | head -1)
[ -n "$window" ] || { echo "no game window"; cat "$log"; exit 1; }
seen() { grep -q "$1" "$log"; }
# Waits for the log line that says the step happened: a loaded machine draws slowly, and an event
# sent before the panel is up would be lost.
await() {
  for _ in $(seq 600); do seen "$1" && return 0; sleep 0.2; done
  echo "never saw: $1"; cat "$log"; exit 1
}
# A click is repeated until its line shows: each of these clicks may safely land twice.
click_until() {
  for _ in $(seq 5); do
    xdotool windowraise "$window" mousemove --window "$window" "$1" "$2"; sleep 0.3; xdotool click 1
    for _ in $(seq 50); do seen "$3" && return 0; sleep 0.2; done
  done
  echo "never saw: $3"; cat "$log"; exit 1
}
# Window pixels: the canvas is 1080 x 1920 at half scale; page rows start 630 px from the top.
await "creative: ready"
click_until 192 630 "creative: RoadColorIndex 0" # look page, road row: the first key colour
click_until 205 530 "creative: page RUN"
# Held, the damage plus counts up by itself: three steps within one hold, the press and two repeats.
steps() { grep -c "creative: EndDamageIncrementalLevel" "$log"; }
held=no
for _ in $(seq 5); do
  before=$(steps)
  xdotool windowraise "$window" mousemove --window "$window" 245 807; sleep 0.3; xdotool mousedown 1
  for _ in $(seq 100); do [ "$(steps)" -ge $((before + 3)) ] && { held=yes; break; }; sleep 0.1; done
  xdotool mouseup 1
  [ "$held" = yes ] && break
done
[ "$held" = yes ] || { echo "holding the damage plus did not repeat"; cat "$log"; exit 1; }
kill -TERM $pid; wait $pid

# The next run applies the stored colour as it starts.
again=$("$game" --creative --headless --level 3 --frames 120 --content-dir "$content" --data-dir "$work/data" 2>&1)
echo "$again" | grep -q "creative: RoadColorIndex 0" || { echo "the road colour was not remembered:"; echo "$again"; exit 1; }
