#!/usr/bin/env bash
# Processor use while the program idles under Wine, the program's and the wineserver's, against
# the stand-in host: the three idlers running; the AFK machine answering with three scanners,
# beside the same with the AFK machine stopped; and all of it with no-scroll idle on.
# Usage: run-idle-bench.sh [seconds per run]
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
seconds=${1:-60}
cmake --preset win64 >/dev/null && cmake --build --preset win64 --target bench_idle_cpu gi-standin >/dev/null
export WINEPREFIX=${WINEPREFIX:-$GI_ROOT/build/bench-wineprefix}
source "$GI_ROOT/scripts/wine-env.sh"
trap 'kill $standin 2>/dev/null || true; wine_env_stop' EXIT
wine_env_start
wineserver -p 120
wine build/win64/standin/gi-standin.exe --screen-name Bench >/dev/null 2>&1 &
standin=$!
sleep 3
server=$(pgrep -n -f wineserver)
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The stand-in polls its control file: its own share of the wineserver, with no program running,
# is the baseline to take from the figures below.
b0=$(ticks "$server"); sleep "$seconds"; b1=$(ticks "$server")
echo "baseline, the stand-in alone: wineserver $(( (b1 - b0) * 1000 / hz )) ms over $seconds s, $(awk -v t=$((b1 - b0)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')% of one core"
for mode in ${GI_IDLE_MODES:-idlers afk afk-off all}; do
  out=$(mktemp)
  wine build/win64/bench/bench_idle_cpu.exe "$mode" "$seconds" >"$out" 2>/dev/null &
  bench=$!
  # The wineserver's share is read over the measured span only, not the start-up before it.
  until grep -q measuring "$out" || ! kill -0 "$bench" 2>/dev/null; do sleep 0.1; done
  s0=$(ticks "$server")
  wait "$bench" || true
  s1=$(ticks "$server")
  tail -n1 "$out"
  echo "  wineserver over the measured span: $(( (s1 - s0) * 1000 / hz )) ms, $(awk -v t=$((s1 - s0)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')% of one core"
  rm -f "$out"
done
