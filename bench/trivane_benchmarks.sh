#!/usr/bin/env bash
# Builds and runs Trivane's benchmarks and prints their figures:
#   the refresh pass over a scripted keyboard (Google Benchmark, offscreen),
#   key-to-screen latency in a private Xvfb (PRESSES presses, 240 unless given),
#   idle CPU over SECONDS seconds (30 unless given) and peak memory, on the X server's keyboard
#   and as on Wayland with four kernel keyboards,
#   key change to DXCallback through the kernel keyboard and the X11 one (400 changes each).
# bench/trivane_benchmarks.sh [PRESSES] [SECONDS]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
presses=${1:-240}
seconds=${2:-30}
"$top/scripts/build" >/dev/null
bench="$top/build/bench"

echo "== refresh pass (target: unchanged keyboard at most 20 us)"
"$bench/trivane_refresh_bench" --benchmark_min_time=0.5
echo "== key-to-screen latency (targets in Xvfb: median at most 5 ms, 99th percentile at most 20 ms;"
echo "   every release at most one timer period, 120 ms)"
"$bench/trivane_latency_bench" "$presses"
echo "== idle (target: at most 0.5% of one core)"
"$bench/trivane_idle_bench" "$seconds"
echo "== idle with four kernel keyboards, as on Wayland (target: at most 0.5% of one core)"
"$bench/trivane_idle_bench" "$seconds" 4
echo "== kernel keyboard: key change to DXCallback (targets: median at most 100 us, 99th percentile at most 1 ms)"
"$bench/trivane_callback_latency_bench" kernel 400
echo "== X11 keyboard in Xvfb: key change to DXCallback (no target: the X server's share)"
"$bench/trivane_callback_latency_bench" x11 400
