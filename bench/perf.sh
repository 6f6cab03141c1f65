#!/usr/bin/env bash
# The performance figures in one go: the Google Benchmark programs (renderer batching, settings
# store), then `velmora-sim bench --render` (race step against the world step, the step at 0 km
# and at 20 km, draw calls, frames per second and CPU time per frame at 1000 x 600 on the
# offscreen driver with the frame cap off, start-up time of the game, peak resident memory),
# and with --soak also `velmora-sim soak --frames 1000000 --seed 1` (memory after the first race).
# The drawn figures are taken twice: on the offscreen driver, and in a real window on a virtual
# X display (Xvfb, installed here when missing: only this script needs it).
#   bench/perf.sh [--soak]
# Uses the normal build (./velmora build). The last line is the bench's JSON object (or the
# soak's, with --soak).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SOAK=0
for arg in "$@"; do
  case "$arg" in
    --soak) SOAK=1 ;;
    *) echo "usage: bench/perf.sh [--soak]" >&2; exit 2 ;;
  esac
done

./velmora build >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
"$BUILD_DIR/bin/velmora_bench" --benchmark_min_time=0.2s 2>/dev/null ||
  "$BUILD_DIR/bin/velmora_bench" --benchmark_min_time=0.2
"$BUILD_DIR/bin/velmora-sim" bench --render

# The same in a real window: x11 on a virtual display of its own.
if ! command -v Xvfb >/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb >/dev/null
fi
display=:$(( 90 + $$ % 100 ))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display SDL_VIDEODRIVER=x11 "$BUILD_DIR/bin/velmora-sim" bench --render
if [ "$SOAK" -eq 1 ]; then
  start=$(date +%s)
  rc=0
  "$BUILD_DIR/bin/velmora-sim" soak --frames 1000000 --seed 1 || rc=$?
  echo "soak: $(( $(date +%s) - start )) s"
  exit $rc
fi
