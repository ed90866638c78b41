#!/usr/bin/env bash
# Builds and runs Trivane's benchmarks; each prints its figures with their spread and its verdicts:
#   the refresh pass over a scripted keyboard (Google Benchmark, offscreen; target: an unchanged
#   keyboard at most 20 us),
#   key-to-screen latency in a private Xvfb over PRESSES presses (240 unless given; targets:
#   median at most 5 ms, 99th percentile at most 20 ms, every release within 120 ms),
#   idle CPU over SECONDS seconds (30 unless given) and peak memory, on the X server's keyboard
#   as on Wayland with four kernel keyboards, and with them all unplugged (target: at most 0.5% of
#   one core),
#   key change to DXCallback through the kernel keyboard (targets: median at most 100 us, 99th
#   percentile at most 1 ms) and the X11 one (no target: the X server's share), 400 changes each.
# Ends with a failure status when a target is missed or a benchmark fails.
#   bench/trivane_benchmarks.sh [PRESSES] [SECONDS]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
presses=${1:-240}
seconds=${2:-30}
"$top/scripts/build" trivane_refresh_bench trivane_latency_bench trivane_idle_bench trivane_callback_latency_bench >/dev/null
bench="$top/build/bench"
source "$top/bench/run_benchmark.sh"

run_benchmark "refresh pass" "$bench/trivane_refresh_bench" --benchmark_min_time=0.5
run_benchmark "key-to-screen latency" "$bench/trivane_latency_bench" "$presses"
run_benchmark "idle" "$bench/trivane_idle_bench" "$seconds"
run_benchmark "idle with four kernel keyboards, as on Wayland" "$bench/trivane_idle_bench" "$seconds" 4
run_benchmark "idle with every kernel keyboard unplugged" "$bench/trivane_idle_bench" "$seconds" 4 unplugged
run_benchmark "kernel keyboard: key change to DXCallback" "$bench/trivane_callback_latency_bench" kernel 400
run_benchmark "X11 keyboard in Xvfb: key change to DXCallback" "$bench/trivane_callback_latency_bench" x11 400
finish_benchmarks
