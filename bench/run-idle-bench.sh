#!/usr/bin/env bash
# Processor use while the program idles under Wine, the program's and the wineserver's, against
# the stand-in host, mode by mode (see bench/IdleCpuBench.cpp). With GI_IDLE_BASELINE naming
# the build folder of an earlier program (bench/build-baseline.sh makes one), every mode runs
# with the earlier program and then with this one, in the same run against the same stand-in,
# and the stand-in's own baseline is taken for the earlier stand-in and this one.
# Beside processor time, figures that do not depend on the machine: the program's window calls
# a second (counted by the benchmark itself) and the wake-ups a second of the program and of the
# wineserver (their context switches, read from /proc), each against the floor: one length call,
# so one wake-up, a look at the 250 ms bound a line may wait (4 a second).
# With GI_IDLE_BUILDS="win64 win32" every mode runs with the 64-bit program and then with the
# 32-bit one (the win32-tests build: the release's code with the benchmarks), in one 64-bit
# prefix that runs both, against the same stand-in, and a table at the end puts the two side by
# side.
# Usage: run-idle-bench.sh [seconds per run]; GI_IDLE_MODES picks the modes.
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
seconds=${1:-60}
cmake --preset win64 >/dev/null && cmake --build --preset win64 --target bench_idle_cpu gi-standin >/dev/null
builds=${GI_IDLE_BUILDS:-}
if [[ " $builds " == *" win32 "* ]]; then
  cmake --preset win32-tests >/dev/null && cmake --build --preset win32-tests --target bench_idle_cpu >/dev/null
fi
export WINEPREFIX=${WINEPREFIX:-$GI_ROOT/build/bench-wineprefix}
source "$GI_ROOT/scripts/wine-env.sh"
source "$GI_ROOT/bench/wine-server-of.sh"
standin=""
trap '[ -n "$standin" ] && kill $standin 2>/dev/null; wine_env_stop' EXIT
wine_env_start
wineserver -p 600
new=$GI_ROOT/build/win64
old=${GI_IDLE_BASELINE:-}
sides="new"
[ -n "$old" ] && sides="old new"
[ -n "$builds" ] && sides=$builds
# The build folder a side's program comes from.
side_dir() {
  case $1 in
    old) echo "$old" ;;
    win64) echo "$GI_ROOT/build/win64" ;;
    win32) echo "$GI_ROOT/build/win32-tests" ;;
    *) echo "$new" ;;
  esac
}
table=()
# A share of one core over the run, from nanoseconds.
percent() { awk -v t="$1" -v s="$seconds" 'BEGIN { printf "%.3f", 100 * t / 1e9 / s }'; }
floor=4
# A count over the run, a second, and that against the floor.
per_second() { awk -v n="$1" -v s="$seconds" -v f="$floor" 'BEGIN { printf "%.2f/s (%.2f x)", n / s, n / s / f }'; }

start_standin() {  # $1: the build folder whose stand-in runs
  local exe=$1/standin/gi-standin.exe
  [ -f "$exe" ] || exe=$1/gi-standin.exe
  local control
  control=$(mktemp -d)/control.txt
  wine "$exe" --screen-name Bench --control "Z:${control//\//\\}" >/dev/null 2>&1 &
  standin=$!
  sleep 3
}
stop_standin() { kill "$standin" 2>/dev/null || true; wait "$standin" 2>/dev/null || true; standin=""; sleep 1; }

sleep 1
server=$(wine_server_of_prefix)
# The stand-in alone: its share of the wineserver is the baseline taken from the figures below.
# Each build's program against one stand-in: its baseline is taken once.
baseline_sides=$sides; [ -n "$builds" ] && baseline_sides=new
for side in $baseline_sides; do
  dir=$(side_dir "$side")
  start_standin "$dir"
  host=$(wine_pids_of gi-standin.exe)
  b0=$(cpu_ns "$server"); h0=$(cpu_ns $host); bw0=$(switches "$server"); hw0=$(switches $host)
  sleep "$seconds"
  b1=$(cpu_ns "$server"); h1=$(cpu_ns $host); bw1=$(switches "$server"); hw1=$(switches $host)
  echo "baseline ($side stand-in alone, $seconds s): wineserver $(percent $((b1 - b0)))% of one core, the stand-in itself $(percent $((h1 - h0)))%;" \
       "wake-ups: wineserver $(per_second $((bw1 - bw0))), the stand-in $(per_second $((hw1 - hw0)))"
  stop_standin
  base=$((b1 - b0))
  basew=$((bw1 - bw0))
done
echo "(x: against the floor of $floor a second, one length call and one wake-up a look at the 250 ms bound)"
# Every program below runs against this tree's stand-in; its baseline is the last one taken.
start_standin "$new"
for mode in ${GI_IDLE_MODES:-idlers afk afk-off all watcher afk-watch look refind none}; do
  for side in $sides; do
    dir=$(side_dir "$side")
    out=$(mktemp)
    wine "$dir/bench/bench_idle_cpu.exe" "$mode" "$seconds" >"$out" 2>/dev/null &
    bench=$!
    # The wineserver's share is read over the measured span only, not the start-up before it.
    until grep -q measuring "$out" || ! kill -0 "$bench" 2>/dev/null; do sleep 0.1; done
    pids=$(wine_pids_of bench_idle_cpu.exe)
    s0=$(cpu_ns "$server"); p0=$(cpu_ns $pids); sw0=$(switches "$server"); pw0=$(switches $pids)
    # Read just before the program ends (it measures itself for $seconds s).
    sleep "$seconds"
    s1=$(cpu_ns "$server"); p1=$(cpu_ns $pids); sw1=$(switches "$server"); pw1=$(switches $pids)
    wait "$bench" || true
    over=$(( s1 - s0 - base ))
    echo "$mode ($side): program $(percent $((p1 - p0)))%, wineserver $(percent $((s1 - s0)))% ($(percent $over)% over the stand-in's baseline); together $(percent $((p1 - p0 + over)))%   [the program's own count: $(sed -n 's/.* \(-\{0,1\}[0-9.]*\)% of one core/\1/p' "$out")%]"
    calls=$(sed -n 's/^host calls: \([0-9.]*\) a second.*/\1/p' "$out")
    echo "    host calls ${calls:-?}/s ($(awk -v c="${calls:-0}" -v f="$floor" 'BEGIN { printf "%.2f", c / f }') x);" \
         "wake-ups: program $(per_second $((pw1 - pw0))), wineserver $(per_second $((sw1 - sw0))), over the stand-in's $(per_second $((sw1 - sw0 - basew)))"
    grep '^  by call' "$out" | sed 's/^/  /' || true
    table+=("$(printf '%-10s %-6s %10s %14s %14s %10s' "$mode" "$side" "${calls:-?}" \
      "$(awk -v n=$((pw1 - pw0)) -v s="$seconds" 'BEGIN { printf "%.2f", n / s }')" \
      "$(awk -v n=$((sw1 - sw0 - basew)) -v s="$seconds" 'BEGIN { printf "%.2f", n / s }')" \
      "$(percent $((p1 - p0 + over)))")")
    rm -f "$out"
  done
done
if [ -n "$builds" ]; then
  echo
  echo "side by side, a second ($seconds s a run): host calls, wake-ups of the program and of the wineserver over the stand-in's, processor % of one core (program + wineserver over the stand-in's)"
  printf '%-10s %-6s %10s %14s %14s %10s\n' mode build "host calls" "program wakes" "server wakes" "cpu %"
  printf '%s\n' "${table[@]}"
fi
