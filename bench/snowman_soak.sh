#!/usr/bin/env bash
# snowman left running for a long time in a private X server (640 x 480 x 16 with openbox):
# its resident memory, open descriptors and CPU time sampled every few seconds, and whether it
# still ends cleanly on SIGTERM at the end. A leak shows as memory that keeps growing after the
# first minute. Targets: resident memory at most 1 MiB above its first sample after the first
# minute, no more open descriptors at the end than then, and exit status 0 on SIGTERM; the script
# ends with a failure status when one is missed.
#
#   bench/snowman_soak.sh [seconds] [sample-interval]      (default 600 and 10; builds first)
#
# It runs a copy of the program and its pictures, so that rebuilding meanwhile does not touch it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
interval=${2:-10}

"$top/scripts/build" snowman >/dev/null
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
after_minute_fds=""
samples="$scratch/samples"
: >"$samples"
while :; do
  sleep "$interval"
  kill -0 "$pid" 2>/dev/null || { echo "snowman ended by itself:"; cat "$scratch/snowman.log"; exit 1; }
  now=$(date +%s)
  ticks=$(cpu_ticks)
  rss=$(status_kib VmRSS)
  fds=$(ls "/proc/$pid/fd" | wc -l)
  [ -z "$first_rss" ] && first_rss=$rss
  if [ -z "$after_minute_rss" ] && [ $((now - start)) -ge 60 ]; then
    after_minute_rss=$rss
    after_minute_fds=$fds
  fi
  awk -v t=$((now - start)) -v r="$rss" -v p="$(status_kib VmHWM)" -v f="$fds" \
      -v c=$((ticks - last_ticks)) -v hz="$hz" -v s=$((now - last_time)) \
      'BEGIN {printf "%8d %10.1f %10.1f %6d %8.2f\n", t, r / 1024, p / 1024, f, 100 * c / hz / s}' | tee -a "$samples"
  last_ticks=$ticks
  last_time=$now
  [ $((now - start)) -ge "$seconds" ] && break
done
total=$(awk -v t="$(cpu_ticks)" -v hz="$hz" -v s=$(($(date +%s) - start)) 'BEGIN {printf "%.2f", 100 * t / hz / s}')
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
awk -v a="$first_rss" -v b="${after_minute_rss:-$first_rss}" -v c="$rss" -v cpu="$total" -v st="$status" \
    -v fb="${after_minute_fds:-$fds}" -v fc="$fds" -f "$top/bench/figures.awk" -f <(cat <<'REPORT'
{ rssList = rssList " " $2; cpuList = cpuList " " $5 }
END {
  printf "RSS first sample %.1f MiB, after 1 min %.1f MiB, last %.1f MiB; mean CPU %s %%\n", a / 1024, b / 1024, c / 1024, cpu
  bench_spread("RSS over the samples", rssList, "MiB", 1)
  bench_spread("CPU over the samples", cpuList, "% of one core", 2)
  bench_at_most("RSS growth after the first minute", (c - b) / 1024, 1, "MiB", 2)
  bench_at_most("open descriptors gained after the first minute", fc - fb, 0, "", 0)
  bench_at_most("exit status on SIGTERM", st, 0, "", 0)
  exit bench_missed
}
REPORT
) "$samples"
