#!/usr/bin/env bash
# Builds the program of an earlier commit with today's benchmarks, so that a benchmark can run
# the old program and the new one side by side in one run: the commit's tree is exported to
# build/baseline-src, this tree's bench/ is laid over it, and the benchmarks' targets are built
# for Windows there. Usage: build-baseline.sh [COMMIT] (default: the commit the figures in
# docs/benchmarks.md call "before"). GI_BASELINE_OWN_BENCH=1 keeps the commit's own bench/, for a
# commit from before a move of the folders its includes name (the benchmarks' code is the same).
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
commit=${1:-0427878}
src=$GI_ROOT/build/baseline-src
rm -rf "$src"
mkdir -p "$src"
git archive "$commit" | tar -x -C "$src"
if [ -z "${GI_BASELINE_OWN_BENCH:-}" ]; then
  rm -rf "$src/bench"
  cp -r "$GI_ROOT/bench" "$src/bench"
fi
cd "$src"
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target bench_idle_cpu bench_line_latency bench_chatsend_cost bench_typing bench_account_row gi-standin >/dev/null
echo "$src/build/win64"
