#!/usr/bin/env bash
# The window on Wayland, through SDL's Wayland video driver, in a weston compositor of its own:
# the menu shows, a screenshot of the compositor's output (weston-screenshooter) shows it, a tap
# opens a list and Escape comes back. (The tap is the driver's: a click sent into weston's window
# with xdotool reached the app in one run of several, so it is not what this test leans on.)
#   wayland_window.sh BUILD_DIR
# Weston runs on its X11 backend inside an Xvfb of its own: its headless backend offers no seat,
# and Debian 12's SDL 2.26 crashes opening a Wayland display without one.
set -euo pipefail
# A weston of its own first (under_weston.sh), this script then running again as its client.
if [ -z "${BREVIO_UNDER_WESTON:-}" ]; then
  BREVIO_UNDER_WESTON=1 exec "$(dirname "$0")/under_weston.sh" 1 1000 1000 "$0" "$@"
fi
build=$(cd "$1" && pwd)
for tool in weston-screenshooter convert; do
  command -v "$tool" >/dev/null || { echo "wayland: $tool is not installed (scripts/setup)"; exit 77; }
done
scratch=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

"$build/brevio-demo-host" --port 0 > "$scratch/host" &
pids+=($!)
for _ in $(seq 100); do grep -q listening "$scratch/host" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/listening on 127.0.0.1://p' "$scratch/host")

# The script is fed a line at a time, so the compositor's screenshot is taken while the menu shows.
coproc app {
  cd "$scratch"
  exec env ASAN_OPTIONS=detect_leaks=0 "$build/brevio" --window --host "http://127.0.0.1:$port" \
    --caches "$scratch/caches" --today 2026-12-23 --script - 2>"$scratch/stderr"
}
pids+=($app_PID)
say() {
  echo "$1" >&"${app[1]}"
  local reply
  read -r -t 60 reply <&"${app[0]}" || { echo "wayland: no answer to $1"; cat "$scratch/stderr"; exit 1; }
  while [[ $reply != script:* ]]; do read -r -t 60 reply <&"${app[0]}"; done
  echo "$reply"
  [[ $reply == "script: ok"* ]] || exit 1
}
say 'wait 3000'
say 'expect "Workshops & Courses"'
(cd "$scratch" && weston-screenshooter >/dev/null)
shot=$(ls "$scratch"/wayland-screenshot-*.png)
# The compositor's output holds the app's title, BREVIO in its blue (#017BC1): the menu was
# composited.
blue=$(convert "$shot" -fill black +opaque 'rgb(1,123,193)' -fill white -opaque 'rgb(1,123,193)' \
       -format '%[fx:mean*w*h]' info:)
echo "wayland: $blue pixels of the title's blue in the compositor's output"
[ "${blue%.*}" -gt 200 ] || { echo "wayland: the app is not in the compositor's output"; exit 1; }
say 'tap "Workshops & Courses"'
say 'wait 1000'
say 'expect "WORKSHOPS &..."'
say 'key Escape'
say 'wait 1000'
say 'expect "Workshops & Courses"'
say 'quit'
if [ -n "${BREVIO_WAYLAND_SHOT:-}" ]; then cp "$shot" "$BREVIO_WAYLAND_SHOT"; fi
echo "wayland: ok"
