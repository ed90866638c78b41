#!/usr/bin/env bash
# Builds and runs Osmeric's benchmarks: start-up and peak memory beside a bare Qt program (target:
# start at most 1.3 times the bare window's), and the cost of one new GUID. Each prints its
# figures with their spread; the script ends with a failure status when a target is missed or a
# benchmark fails.
#   bench/osmeric_startup.sh [runs]      (default 15)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/build" osmeric_startup_bench osmeric_guid_bench >/dev/null
source "$top/bench/run_benchmark.sh"

run_benchmark "start-up" "$top/build/bench/osmeric_startup_bench" "${1:-15}"
run_benchmark "a new GUID" "$top/build/bench/osmeric_guid_bench" --benchmark_min_time=0.2
finish_benchmarks
