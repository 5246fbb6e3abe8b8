#!/usr/bin/env bash
# A "/msg" line with a full account against an empty one, under Wine against the stand-in
# (bench/account_row.py): this tree's program, and the one before when a baseline is built
# (bench/build-baseline.sh COMMIT; its folder given as OLD=...). Usage: run-account-row-bench.sh
# [ROUNDS] [LINES] [msg|open]
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
cmake --preset win64 >/dev/null && cmake --build --preset win64 --target bench_account_row gi-standin >/dev/null
sides=("new=$GI_ROOT/build/win64")
if [ -n "${OLD:-}" ]; then sides+=("old=$OLD"); fi
export WINEPREFIX=${WINEPREFIX:-$GI_ROOT/build/bench-wineprefix}
source "$GI_ROOT/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
python3 bench/account_row.py --rounds "${1:-5}" --lines "${2:-12}" --rows "${3:-msg}" "${sides[@]}"
