#!/usr/bin/env bash
# snowman's cost as a whole process, side by side with the floor of any program that presents at
# the display's rate (bench/snowman_present_loop_reference.cpp: a full-screen window presenting
# its unchanged surface) and with xsnow (Debian's, a different snowfall that serves as a reference).
#
# On each screen the programs run at the same time, each in a private X server of that geometry
# with openbox. For each: its CPU time over the window as a share of one core, its X server's,
# its peak resident memory, and its presents per second (SDL presents, counted by a preloaded
# counter; xsnow does not use SDL). Each screen is measured `runs` times; each figure is printed
# with its spread over the runs, and with its ratio to the bare loop's in the same run.
#
# Targets, on 640x480x16 and 1920x1080x24 (3840x2160 is measured and reported): snowman's CPU at
# most 5% of one core; snowman and its X server together at most 1.5 times the bare loop and its X
# server (the cost of the snowfall to the machine); snowman's peak memory at most 1.2 times the
# bare loop's. The script ends with a failure status when one is missed.
#
#   bench/snowman_cpu.sh [seconds] [runs]     (default 60 and 3; builds first)
#   SNOWMAN_REFERENCE=path/to/snowman bench/snowman_cpu.sh   also measures another build beside
#   SCREENS="640x480x16 1920x1080x24" bench/snowman_cpu.sh   other screens than the default three
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
runs=${2:-3}
screens=${SCREENS:-640x480x16 1920x1080x24 3840x2160x24}
warmup=3

"$top/scripts/build" snowman snowman_present_loop_reference present_counter >/dev/null
scratch=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

source "$top/bench/private_screen.sh"

# Copies of what is measured, so that a rebuild during the run changes nothing.
mkdir "$scratch/snowman" "$scratch/bin"
cp "$top/build/snowfall/snowman" "$top"/build/snowfall/*.bmp "$scratch/snowman/"
cp "$top/build/bench/snowman_present_loop_reference" "$top/build/tests/e2e/libpresent_counter.so" "$scratch/bin/"
counter_library="$scratch/bin/libpresent_counter.so"
programs=(snowman bare xsnow)
declare -A command=(
  [snowman]="$scratch/snowman/snowman"
  [bare]="$scratch/bin/snowman_present_loop_reference"
  [xsnow]="/usr/games/xsnow -defaults -nomenu"
)
if [ -n "${SNOWMAN_REFERENCE:-}" ]; then
  mkdir "$scratch/reference"
  cp "$SNOWMAN_REFERENCE" "$(dirname "$SNOWMAN_REFERENCE")"/*.bmp "$scratch/reference/"
  programs+=(reference)
  command[reference]="$scratch/reference/$(basename "$SNOWMAN_REFERENCE")"
fi

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }
presents() { if [ -s "$1" ]; then od -An -t u8 -N 8 "$1" | tr -d ' '; else echo 0; fi; }

# A private X server of the given geometry with openbox for program `name`, kept apart from
# the others so that each server's CPU is that program's.
open_screen() {
  local name=$1 geometry=$2
  start_screen "$geometry"
  echo "$DISPLAY" >"$scratch/$name.display"
  echo "$server" >"$scratch/$name.server"
  echo "$window_manager" >"$scratch/$name.wm"
  started+=("$server" "$window_manager")
  server="" window_manager=""
}

# One run of every program on `geometry`; appends "run screen program cpu% xcpu% peakKiB presents/s".
measure_screen() {
  local geometry=$1 results=$2 run=$3
  local name
  for name in "${programs[@]}"; do open_screen "$name" "$geometry"; done
  declare -A pid server
  for name in "${programs[@]}"; do
    server[$name]=$(cat "$scratch/$name.server")
    rm -f "$scratch/$name.presents"
    local preload=""
    [ "$name" != xsnow ] && preload=$counter_library
    # shellcheck disable=SC2086  # the command carries its arguments
    DISPLAY="$(cat "$scratch/$name.display")" HOME="$scratch" LD_PRELOAD=$preload \
      PRESENT_COUNTER_FILE="$scratch/$name.presents" ${command[$name]} >"$scratch/$name.log" 2>&1 &
    pid[$name]=$!
    started+=("${pid[$name]}")
  done
  sleep "$warmup"
  declare -A ticks xticks counted
  for name in "${programs[@]}"; do
    ticks[$name]=$(cpu_ticks "${pid[$name]}")
    xticks[$name]=$(cpu_ticks "${server[$name]}")
    counted[$name]=$(presents "$scratch/$name.presents")
  done
  sleep "$seconds"
  local hz
  hz=$(getconf CLK_TCK)
  for name in "${programs[@]}"; do
    local used xused peak shown rate
    used=$(($(cpu_ticks "${pid[$name]}") - ticks[$name]))
    xused=$(($(cpu_ticks "${server[$name]}") - xticks[$name]))
    peak=$(peak_kib "${pid[$name]}")
    if [ "$name" = xsnow ]; then
      rate=-1
    else
      shown=$(($(presents "$scratch/$name.presents") - counted[$name]))
      rate=$(awk -v n="$shown" -v s="$seconds" 'BEGIN {printf "%.1f", n / s}')
    fi
    awk -v run="$run" -v g="$geometry" -v n="$name" -v t="$used" -v x="$xused" -v hz="$hz" -v s="$seconds" -v p="$peak" \
      -v r="$rate" 'BEGIN {printf "%d %s %s %.3f %.3f %d %s\n", run, g, n, 100 * t / hz / s, 100 * x / hz / s, p, r}' >>"$results"
  done
  for name in "${programs[@]}"; do
    kill "${pid[$name]}" "$(cat "$scratch/$name.wm")" "${server[$name]}" 2>/dev/null || true
    wait "${pid[$name]}" "$(cat "$scratch/$name.wm")" "${server[$name]}" 2>/dev/null || true
  done
  started=()
}

results="$scratch/results"
: >"$results"
for geometry in $screens; do
  for run in $(seq "$runs"); do
    measure_screen "$geometry" "$results" "$run"
    echo "done: $geometry run $run" >&2
  done
done

echo "each run: run screen program CPU% X-server-CPU% peak-KiB presents/s (-1: not counted)"
cat "$results"
echo
echo "$runs runs of $seconds s each; ratios to the bare present loop (\"bare\") of the same run"
awk -f "$top/bench/figures.awk" -f <(cat <<'REPORT'
{
  key = $2 " " $3
  if (!(key in seen)) { seen[key] = 1; order[++count] = key }
  cpu[key] = cpu[key] " " $4; xcpu[key] = xcpu[key] " " $5; peak[key] = peak[key] " " $6 / 1024
  if ($7 >= 0) rate[key] = rate[key] " " $7
  runCpu[$1, key] = $4; runX[$1, key] = $5; runPeak[$1, key] = $6; runs[key] = runs[key] " " $1
}
# The ratios of `key`'s figure to the bare loop's of the same run: "cpu", "whole" (program and its
# X server) or "peak".
function ratios(key, figure,   screen, bare, n, list, r, i, run, mine, theirs) {
  split(key, screen, " ")
  bare = screen[1] " bare"
  n = split(runs[key], list, " ")
  r = ""
  for (i = 1; i <= n; i++) {
    run = list[i]
    if (figure == "cpu") { mine = runCpu[run, key]; theirs = runCpu[run, bare] }
    if (figure == "whole") { mine = runCpu[run, key] + runX[run, key]; theirs = runCpu[run, bare] + runX[run, bare] }
    if (figure == "peak") { mine = runPeak[run, key]; theirs = runPeak[run, bare] }
    if (theirs > 0) r = r " " mine / theirs
  }
  return r
}
END {
  for (i = 1; i <= count; i++) {
    key = order[i]
    split(key, parts, " ")
    print key
    bench_spread("CPU", cpu[key], "% of one core", 2)
    bench_spread("X server CPU", xcpu[key], "% of one core", 2)
    bench_spread("peak memory", peak[key], "MiB", 1)
    if (key in rate) bench_spread("presents", rate[key], "per second", 1)
    if (parts[2] == "bare") continue
    bench_spread("CPU / bare", ratios(key, "cpu"), "x", 2)
    bench_spread("with its X server / bare with its X server", ratios(key, "whole"), "x", 2)
    bench_spread("peak memory / bare", ratios(key, "peak"), "x", 2)
    if (parts[2] == "snowman" && (parts[1] == "640x480x16" || parts[1] == "1920x1080x24")) judged[key] = 1
  }
  print ""
  print "verdicts (medians)"
  for (i = 1; i <= count; i++) {
    key = order[i]
    if (!(key in judged)) continue
    print key
    bench_at_most("CPU", bench_median(cpu[key]), 5, "% of one core", 2)
    bench_at_most("with its X server / bare with its X server", bench_median(ratios(key, "whole")), 1.5, "x", 2)
    bench_at_most("peak memory / bare", bench_median(ratios(key, "peak")), 1.2, "x", 2)
  }
  exit bench_missed
}
REPORT
) "$results"
