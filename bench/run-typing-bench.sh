#!/usr/bin/env bash
# A fast typist under Wine (bench/TypingBench.cpp): this tree's program, and before it the program
# of GI_TYPING_BASELINE (a build folder made by bench/build-baseline.sh) when that is set.
# Usage: run-typing-bench.sh [keys]
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
cmake --preset win64 >/dev/null && cmake --build --preset win64 --target bench_typing >/dev/null
export WINEPREFIX=${WINEPREFIX:-$GI_ROOT/build/bench-wineprefix}
source "$GI_ROOT/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
wineserver -p 60
if [ -n "${GI_TYPING_BASELINE:-}" ]; then
  echo "before:"
  wine "$GI_TYPING_BASELINE/bench/bench_typing.exe" "${1:-10000}"
fi
echo "now:"
wine build/win64/bench/bench_typing.exe "${1:-10000}"
