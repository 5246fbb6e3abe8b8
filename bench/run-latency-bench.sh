#!/usr/bin/env bash
# Line latency under Wine against the stand-in (bench/line_latency.py): this tree's program, and
# beside it in the same run the program of GI_LATENCY_BASELINE (a build folder made by
# bench/build-baseline.sh) when that is set. Usage: run-latency-bench.sh [idle lines] [busy lines]
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
cmake --preset win64 >/dev/null && cmake --build --preset win64 --target bench_line_latency gi-standin >/dev/null
export WINEPREFIX=${WINEPREFIX:-$GI_ROOT/build/bench-wineprefix}
source "$GI_ROOT/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
wineserver -p 600
sides=()
[ -n "${GI_LATENCY_BASELINE:-}" ] && sides+=("old=$GI_LATENCY_BASELINE")
sides+=("new=$GI_ROOT/build/win64")
python3 bench/line_latency.py --idle "${1:-200}" --busy "${2:-300}" "${sides[@]}"
