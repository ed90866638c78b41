#!/usr/bin/env bash
# snowman's cost as a whole process, beside xsnow (Debian's, a different program that serves as a
# reference) on a screen of the same size, one after the other in the same run; then snowman on
# larger screens, where it converts and scales each frame.
#
# For each: the process's CPU time over a window of seconds as a share of one core, its peak
# resident memory, and for snowman its presents per second (counted with a perf uprobe on SDL's
# window-surface update where perf may place one; "n/a" otherwise).
#
#   bench/snowman_cpu.sh [seconds]      (default 10; builds first; installs xsnow if missing)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-10}
warmup=2

"$top/scripts/setup" xsnow linux-perf
"$top/scripts/build" >/dev/null
snowman="$top/build/snowfall/snowman"
xsnow=/usr/games/xsnow
sdl_library=$(ldd "$snowman" | awk '/libSDL2-2.0/ {print $3}')

scratch=$(mktemp -d)
server=""
window_manager=""
probe=""
cleanup() {
  [ -n "$window_manager" ] && kill "$window_manager" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  [ -n "$probe" ] && perf probe -q -d "$probe" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

source "$top/bench/private_screen.sh"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }

# A uprobe that counts SDL's window-surface updates: one per present.
make_probe() {
  if perf probe -q -x "$sdl_library" SDL_UpdateWindowSurfaceRects 2>/dev/null; then
    probe=probe_libSDL2:SDL_UpdateWindowSurfaceRects
  fi
}

# Runs one program and prints: name, screen, CPU %, peak MiB, presents per second.
measure() {
  local name=$1 geometry=$2 count_presents=$3
  shift 3
  start_screen "$geometry"
  HOME="$scratch" "$@" >"$scratch/$name.log" 2>&1 &
  local pid=$!
  sleep "$warmup"
  local rate="n/a"
  local before after
  before=$(cpu_ticks "$pid")
  if [ "$count_presents" = yes ] && [ -n "$probe" ]; then
    local presents
    presents=$(perf stat -x, -e "$probe" -p "$pid" -- sleep "$seconds" 2>&1 | awk -F, '/SDL_UpdateWindowSurfaceRects/ {print $1}')
    rate=$(awk -v n="$presents" -v s="$seconds" 'BEGIN {printf "%.1f", n / s}')
  else
    sleep "$seconds"
  fi
  after=$(cpu_ticks "$pid")
  local peak
  peak=$(peak_kib "$pid")
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  stop_screen
  awk -v n="$name" -v g="$geometry" -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
      -v p="$peak" -v r="$rate" \
      'BEGIN {printf "%-8s %-14s %8.2f %% %10.1f MiB %10s\n", n, g, 100 * t / hz / s, p / 1024, r}'
}

make_probe
printf "%-8s %-14s %10s %14s %10s\n" program screen "CPU" "peak memory" "presents/s"
measure snowman 640x480x16 yes "$snowman"
measure xsnow 640x480x16 no "$xsnow" -defaults -nomenu
measure snowman 640x480x24 yes "$snowman"
measure snowman 1920x1080x24 yes "$snowman"
measure snowman 1920x1080x16 yes "$snowman"
