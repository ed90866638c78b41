#!/usr/bin/env bash
# Builds and prints Osmeric's benchmark figures: start-up and peak memory beside a bare Qt
# program, and the cost of one new GUID. Usage: bench/osmeric_startup.sh [runs]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/build" >/dev/null
"$top/build/bench/osmeric_startup_benchmark" "${1:-15}" 2>/dev/null
"$top/build/bench/osmeric_guid_benchmark" --benchmark_min_time=0.2 2>/dev/null | grep -E '^(Benchmark|CreateNewGuid|-)'
