#!/usr/bin/env bash
# Builds the Windows program and runs it. Until the windows exist this runs the Windows tests.
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
"$GI_ROOT/scripts/install-deps.sh"
cmake --preset win64 >/dev/null && cmake --build --preset win64 -j "$(nproc)"
source "$GI_ROOT/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
wine build/win64/tests/win/win_tests.exe
