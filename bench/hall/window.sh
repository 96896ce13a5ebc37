#!/usr/bin/env bash
# The main hall idle in a real window under Xvfb: starts Xvfb and the local test server on ports
# of its own, logs veteran01 in with xdotool (window clicks at the login, server list and notice
# page's buttons) and reads the client's CPU ticks from /proc over 20 s, once per renderer, with
# the frames drawn and the stage pixels presented a second over the same time (from the client's
# frame log, DORVANE_FRAME_LOG).
# With --battle, the hall's debug console starts story stage 810101 and the figures are those of
# the battle waiting for the player's first tap, its backdrop cross-fading (the build needs the
# debug console, as the dev preset has it).
#   bench/hall/window.sh [BUILD_DIR] [--battle] [software opengl]
# Needs the Debian packages xvfb and xdotool. Everything it starts it stops again.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
shift || true
scene=hall
if [ "${1:-}" = --battle ]; then
  scene=battle
  shift
fi
drivers=("$@")
[ ${#drivers[@]} -gt 0 ] || drivers=(software opengl)
display=":${HALL_DISPLAY:-47}"
port="${HALL_PORT:-18437}"
work="$(mktemp -d)"
# -L: a build whose app folder is a link still gets a copy of its own, which the sed below edits.
cp -rL "$build/app" "$work/app"
sed -i "s/127.0.0.1:18080/127.0.0.1:$port/g" "$work"/app/config/config.html "$work"/app/config/client.json \
  "$work"/app/config/configxml.xml
Xvfb "$display" -screen 0 800x1100x24 >/dev/null 2>&1 &
xvfb=$!
"$build/dorvane-testserver" --port "$port" --data tools/testserver/data >/dev/null 2>&1 &
server=$!
client=""
cleanup() {
  [ -n "$client" ] && kill "$client" 2>/dev/null || true
  kill "$server" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 2
export DISPLAY="$display"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for driver in "${drivers[@]}"; do
  rm -rf "$work/storage" && mkdir -p "$work/storage"
  log="$work/frames-$driver.log"
  console=()
  [ "$scene" = battle ] && console=(--debug-console)
  DORVANE_FRAME_LOG="$log" SDL_RENDER_DRIVER="$driver" SDL_AUDIODRIVER=dummy "$build/dorvane" --app-dir "$work/app" \
    --storage "$work/storage" --window-scale 1 "${console[@]}" >/dev/null 2>&1 &
  client=$!
  sleep 8
  w=$(xdotool search --name Dorvane | head -1)
  click() { xdotool mousemove --window "$w" "$1" "$2" click 1; sleep "$3"; }
  click 440 400 0.5; xdotool type --delay 50 veteran01
  click 440 510 0.5; xdotool type --delay 50 secret03
  click 245 665 4     # login
  click 524 178 1     # the player's server
  click 384 903 5     # enter
  click 384 868 8     # the notice page's enter-game button
  if [ "$scene" = battle ]; then
    click 738 12 1      # the debug console's button
    click 300 715 0.5   # its statement line
    xdotool type --delay 30 'fight 1 {"pid":810101,"plevel":1}'
    xdotool key Return; sleep 1
    click 738 12 12     # the console closed; the battle opens, deals and waits
  fi
  xdotool mousemove 2 2
  sleep 3
  a=$(ticks "$client"); la=$(tail -1 "$log"); sleep 20; b=$(ticks "$client"); lb=$(tail -1 "$log")
  echo "$driver: $(echo "scale=2; ($b - $a) * 100 / 20 / $(getconf CLK_TCK)" | bc) % of a core over 20 s, $scene idle;" \
    "$(echo "$la $lb" | awk '{s = ($5 - $1) / 1000; printf "%.1f frames drawn and %.0f stage pixels presented a second", ($7 - $3) / s, ($8 - $4) / s}')"
  kill "$client"; wait "$client" 2>/dev/null || true
  client=""
done
