#!/usr/bin/env bash
# Builds the win64 programs and prints the stand-in figures: start-ups under Wine, ChatSend
# with 1, 10 and 50 document windows in front of the room, and a room line of 100,000 characters.
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$(nproc)" --target gi-standin e2e_chatsend bench_standin_chatsend bench_standin_typed_text bench_standin_transcript >/dev/null
# The benchmarks' own prefix: its wineserver serves these runs alone, not a test session's.
export WINEPREFIX=${WINEPREFIX:-$GI_ROOT/build/bench-wineprefix}
source "$GI_ROOT/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
python3 "$GI_ROOT/bench/StandinBench.py"
