#!/usr/bin/env bash
# snowman's cost as a whole process, side by side with the floor of any program that presents at
# the display's rate (bench/bare_present_loop: a full-screen window presenting its unchanged
# surface) and with xsnow (Debian's, a different snowfall that serves as a reference).
#
# On each screen the programs run at the same time, each in a private X server of that geometry
# with openbox. For each: its CPU time over the window as a share of one core, its X server's,
# its peak resident memory, and its presents per second (SDL window-surface updates, counted by
# a preloaded counter; xsnow does not use SDL: "n/a"). Each screen is measured `runs` times; the
# medians are printed with the ratios to the bare loop.
#
#   bench/snowman_cpu.sh [seconds] [runs]     (default 60 and 3; builds first; installs xsnow)
#   SNOWMAN_REFERENCE=path/to/snowman bench/snowman_cpu.sh   also measures another build beside
#   SCREENS="640x480x16 1920x1080x24" bench/snowman_cpu.sh   other screens than the default three
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
runs=${2:-3}
screens=${SCREENS:-640x480x16 1920x1080x24 3840x2160x24}
warmup=3

"$top/scripts/setup" xsnow
"$top/scripts/build" >/dev/null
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
cp "$top/build/bench/bare_present_loop" "$top/build/tests/e2e/libpresent_counter.so" "$scratch/bin/"
counter_library="$scratch/bin/libpresent_counter.so"
programs=(snowman bare xsnow)
declare -A command=(
  [snowman]="$scratch/snowman/snowman"
  [bare]="$scratch/bin/bare_present_loop"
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

# One run of every program on `geometry`; appends "screen program cpu% xcpu% peakKiB presents/s".
measure_screen() {
  local geometry=$1 results=$2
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
      rate=n/a
    else
      shown=$(($(presents "$scratch/$name.presents") - counted[$name]))
      rate=$(awk -v n="$shown" -v s="$seconds" 'BEGIN {printf "%.1f", n / s}')
    fi
    awk -v g="$geometry" -v n="$name" -v t="$used" -v x="$xused" -v hz="$hz" -v s="$seconds" -v p="$peak" -v r="$rate" \
      'BEGIN {printf "%s %s %.3f %.3f %d %s\n", g, n, 100 * t / hz / s, 100 * x / hz / s, p, r}' >>"$results"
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
    measure_screen "$geometry" "$results"
    echo "done: $geometry run $run" >&2
  done
done

echo "each run: screen program CPU% X-server-CPU% peak-KiB presents/s"
cat "$results"
echo
echo "medians of $runs runs of $seconds s each; ratios to the bare present loop on the same screen"
awk '
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  {
    key = $1 " " $2
    if (!(key in seen)) { seen[key] = 1; order[++count] = key }
    cpu[key] = cpu[key] " " $3; xcpu[key] = xcpu[key] " " $4; peak[key] = peak[key] " " $5
    rate[key] = rate[key] " " ($6 == "n/a" ? -1 : $6)
  }
  END {
    printf "%-14s %-10s %8s %8s %9s %8s %10s %8s %10s\n", "screen", "program", "CPU %", "x bare", "X CPU %", "x bare", "peak MiB", "x bare", "presents/s"
    for (i = 1; i <= count; i++) {
      split(order[i], parts, " ")
      bare = parts[1] " bare"
      c = median(cpu[order[i]]); x = median(xcpu[order[i]]); p = median(peak[order[i]]); r = median(rate[order[i]])
      cb = median(cpu[bare]); xb = median(xcpu[bare]); pb = median(peak[bare])
      printf "%-14s %-10s %8.2f %8.2f %9.2f %8.2f %10.1f %8.2f %10s\n", parts[1], parts[2], c, c / cb, x, x / xb, p / 1024, p / pb,
        r < 0 ? "n/a" : sprintf("%.1f", r)
    }
  }' "$results"
