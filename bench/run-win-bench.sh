#!/usr/bin/env bash
# Platform-layer benchmarks under Wine: Pause's processor use (the program's and the
# wineserver's) beside a busy loop, ChatSend's cost against the bare window calls, and the away
# journal's durable append, rewrite at the bound and read at a start, and the kept settings' reads.
# With GI_WIN_BENCH_BUILDS="win64 win32" each runs on the 64-bit build and then on the 32-bit one
# (the win32-tests build: the release's code with the benchmarks), one after the other, in one
# 64-bit prefix that runs both.
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
builds=${GI_WIN_BENCH_BUILDS:-win64}
targets=(bench_pause_cpu bench_chatsend_cost bench_journal bench_settings_read)
dirs=()
for b in $builds; do
  case $b in
    win64) preset=win64 ;;
    win32) preset=win32-tests ;;
    *) echo "run-win-bench: no build $b (win64, win32)" >&2; exit 2 ;;
  esac
  cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" --target "${targets[@]}" >/dev/null
  dirs+=("$b=build/$preset")
done
export WINEPREFIX=${WINEPREFIX:-$GI_ROOT/build/bench-wineprefix}
source "$GI_ROOT/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
wineserver -p 30 # keep the server up between the runs, so its processor time can be read
sleep 0.5
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
source "$GI_ROOT/bench/wine-server-of.sh"
server=$(wine_server_of_prefix)
hz=$(getconf CLK_TCK)
for entry in "${dirs[@]}"; do
  name=${entry%%=*} dir=${entry#*=}
  echo "== the $name build"
  for mode in pause busy; do
    s0=$(ticks "$server")
    wine "$dir/bench/bench_pause_cpu.exe" "$mode" 10
    s1=$(ticks "$server")
    echo "  wineserver meanwhile: $(( (s1 - s0) * 1000 / hz )) ms processor over ~10 s ($(( (s1 - s0) * 100 / hz / 10 ))% of one core, rounded down)"
  done
  wine "$dir/bench/bench_chatsend_cost.exe" 2000
  wine "$dir/bench/bench_journal.exe"
  wine "$dir/bench/bench_settings_read.exe" 200
done
