#!/usr/bin/env bash
# Start-up and size figures: bench/startup_bench.py under Wine, and the release file's size.
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
cmake --preset win64 >/dev/null && cmake --build --preset win64 --target gryvel-idle bench_minimal_window bench_startup_journal >/dev/null
cmake --preset win32 >/dev/null && cmake --build --preset win32 --target gryvel-idle >/dev/null
export WINEPREFIX=${WINEPREFIX:-$GI_ROOT/build/bench-wineprefix}
source "$GI_ROOT/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
wineserver -p 60
wine build/win64/bench/bench_minimal_window.exe & sleep 3; kill $! 2>/dev/null || true  # warm the prefix
python3 bench/startup_bench.py "${1:-5}"
echo "32-bit release gryvel-idle.exe: $(stat -c %s build/win32/app/gryvel-idle.exe) bytes (art included)"
