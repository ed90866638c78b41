#!/usr/bin/env bash
# snowman left running for a long time in a private X server (640 x 480 x 16 with openbox):
# its resident memory, open descriptors and CPU time sampled every few seconds, and whether it
# still ends cleanly on SIGTERM at the end. A leak shows as memory that keeps growing after the
# first minute.
#
#   bench/snowman_soak.sh [seconds] [sample-interval]      (default 600 and 10; builds first)
#
# It runs a copy of the program and its pictures, so that rebuilding meanwhile does not touch it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
interval=${2:-10}

"$top/scripts/build" >/dev/null
scratch=$(mktemp -d)
cp "$top/build/snowfall/snowman" "$top/build/snowfall/flake.bmp" "$top/build/snowfall/Snowman.bmp" "$scratch/"
server=""
window_manager=""
cleanup() {
  [ -n "$window_manager" ] && kill "$window_manager" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

source "$top/bench/private_screen.sh"
start_screen 640x480x16

HOME="$scratch" "$scratch/snowman" >"$scratch/snowman.log" 2>&1 &
pid=$!
hz=$(getconf CLK_TCK)
status_kib() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$pid/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

printf "%8s %10s %10s %6s %8s\n" seconds "RSS MiB" "peak MiB" fds "CPU %"
start=$(date +%s)
last_ticks=$(cpu_ticks)
last_time=$start
first_rss=""
after_minute_rss=""
while :; do
  sleep "$interval"
  kill -0 "$pid" 2>/dev/null || { echo "snowman ended by itself:"; cat "$scratch/snowman.log"; exit 1; }
  now=$(date +%s)
  ticks=$(cpu_ticks)
  rss=$(status_kib VmRSS)
  [ -z "$first_rss" ] && first_rss=$rss
  [ -z "$after_minute_rss" ] && [ $((now - start)) -ge 60 ] && after_minute_rss=$rss
  awk -v t=$((now - start)) -v r="$rss" -v p="$(status_kib VmHWM)" -v f="$(ls "/proc/$pid/fd" | wc -l)" \
      -v c=$((ticks - last_ticks)) -v hz="$hz" -v s=$((now - last_time)) \
      'BEGIN {printf "%8d %10.1f %10.1f %6d %8.2f\n", t, r / 1024, p / 1024, f, 100 * c / hz / s}'
  last_ticks=$ticks
  last_time=$now
  [ $((now - start)) -ge "$seconds" ] && break
done
total=$(awk -v t="$(cpu_ticks)" -v hz="$hz" -v s=$(($(date +%s) - start)) 'BEGIN {printf "%.2f", 100 * t / hz / s}')
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
awk -v a="$first_rss" -v b="${after_minute_rss:-$first_rss}" -v c="$rss" -v cpu="$total" -v st="$status" \
    'BEGIN {printf "RSS first sample %.1f MiB, after 1 min %.1f MiB, last %.1f MiB (growth after 1 min %+.1f KiB); mean CPU %s %%; exit status on SIGTERM %d\n", a / 1024, b / 1024, c / 1024, c - b, cpu, st}'
