#!/usr/bin/env bash
# Builds the Windows programs and runs the stand-in host client (on a virtual display when there
# is none), showing its transcript here until Ctrl-C. From another terminal, tell it to act:
#   python3 standin/tools/gi_standin.py send build/run/control.txt say Ann "hello there"
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
"$GI_ROOT/scripts/install-deps.sh"
cmake --preset win64 >/dev/null && cmake --build --preset win64 -j "$(nproc)"
source "$GI_ROOT/scripts/wine-env.sh"

GI_RUN_DIR="$GI_ROOT/build/run"
GI_STANDIN_PID=""

stop_all() {
  [ -n "$GI_STANDIN_PID" ] && kill "$GI_STANDIN_PID" 2>/dev/null || true
  wine_env_stop
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# start_standin SCREEN_NAME: the stand-in host, its transcript and control files in build/run.
# Waits (at most 60 s) until its window tree exists.
start_standin() {
  mkdir -p "$GI_RUN_DIR"
  rm -f "$GI_RUN_DIR/transcript.txt" "$GI_RUN_DIR/control.txt"
  local win_dir="Z:${GI_RUN_DIR//\//\\}"
  wine build/win64/standin/gi-standin.exe --screen-name "$1" \
    --transcript "$win_dir\\transcript.txt" --control "$win_dir\\control.txt" \
    >"$GI_RUN_DIR/standin.log" 2>&1 &
  GI_STANDIN_PID=$!
  for _ in $(seq 600); do
    grep -q $'\tready\t' "$GI_RUN_DIR/transcript.txt" 2>/dev/null && return 0
    kill -0 "$GI_STANDIN_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "the stand-in host did not start; see $GI_RUN_DIR/standin.log" >&2
  return 1
}

wine_env_start
start_standin "${GI_SCREEN_NAME:-Me}"
echo "stand-in host running on display $DISPLAY; control file: $GI_RUN_DIR/control.txt (Ctrl-C ends)"
python3 standin/tools/gi_standin.py follow "$GI_RUN_DIR/transcript.txt"
