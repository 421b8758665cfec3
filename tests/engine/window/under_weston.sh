#!/usr/bin/env bash
# Runs a command as a Wayland client of a weston of its own, whose output is scaled SCALE times
# (a phone's compositor scales its output twice): weston on its X11 backend inside an Xvfb of its
# own, with its screenshot protocol on, as window.WaylandUnderWeston runs it. The command's
# status is the script's; exits 77 without weston or Xvfb.
#   under_weston.sh SCALE WIDTH HEIGHT COMMAND...   (WIDTH x HEIGHT: the output's points)
set -euo pipefail
scale=$1 width=$2 height=$3
shift 3
for tool in weston Xvfb; do
  command -v "$tool" >/dev/null || { echo "under_weston: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$scratch/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 $((width * scale + 100))x$((height * scale + 100))x24 -nolisten tcp \
  3>"$scratch/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$scratch/display") weston --backend=x11-backend.so --socket=brevio-wl \
  --width="$width" --height="$height" --scale="$scale" --use-pixman --debug --idle-time=0 \
  --log="$scratch/weston.log" &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/brevio-wl" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/brevio-wl" ] || { echo "under_weston: weston did not start"; cat "$scratch/weston.log"; exit 1; }
status=0
env -u DISPLAY WAYLAND_DISPLAY=brevio-wl SDL_VIDEODRIVER=wayland "$@" || status=$?
exit "$status"
