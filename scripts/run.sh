#!/usr/bin/env bash
# Installs what is missing, builds, and runs Gryvel Idle against the stand-in host client.
#
#   bash scripts/run.sh [--minutes M] [--skip-idle] [--walkthrough [--guide]]
#
# With a display: the stand-in host (a chat room "Lobby") and Gryvel Idle start for real use; the
# room's lines are shown here; it ends when Gryvel Idle ends, or on Ctrl-C.
# Without a display (or with --walkthrough): a virtual display, and a scripted walk-through played
# with real clicks and keys (scripts/walkthrough.py): --minutes sets the idle minutes before Exit
# (default 1.2, one tick of each idler), --skip-idle leaves them out, --guide also pictures the
# windows the walk does not use and copies the pictures into docs/guide/ (the user's guide).
set -euo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"

walk=0
walk_args=()
while (($#)); do
  case "$1" in
    --walkthrough) walk=1 ;;
    --skip-idle) walk_args+=("$1") ;;
    --guide) walk=1; walk_args+=("$1") ;;
    --minutes)
      [ $# -ge 2 ] || { echo "--minutes needs a number" >&2; exit 2; }
      walk_args+=("$1" "$2"); shift ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then walk=1; fi

"$GI_ROOT/scripts/install-deps.sh"
echo "building (win64) ..."
cmake --preset win64 >/dev/null && cmake --build --preset win64 -j "$(nproc)" >build/run-build.log 2>&1 \
  || { tail -n 30 build/run-build.log; echo "the build failed; see build/run-build.log" >&2; exit 1; }
source "$GI_ROOT/scripts/wine-env.sh"

GI_RUN_DIR="$GI_ROOT/build/run"
GI_STANDIN_PID=""
GI_PROGRAM_PID=""
GI_FOLLOW_PID=""

stop_all() {
  local pid
  for pid in "$GI_FOLLOW_PID" "$GI_PROGRAM_PID" "$GI_STANDIN_PID"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  for pid in "$GI_FOLLOW_PID" "$GI_PROGRAM_PID" "$GI_STANDIN_PID"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
  done
  GI_FOLLOW_PID=""; GI_PROGRAM_PID=""; GI_STANDIN_PID=""
  wine_env_stop
}
trap stop_all EXIT
trap 'exit 130' INT TERM

wine_env_start

if [ "$walk" = 1 ]; then
  echo "no display here: a walk-through on a virtual display ($DISPLAY), played with clicks and keys"
  # The walk-through ends what it starts; the EXIT trap ends the display and the Wine session.
  set +e
  python3 "$GI_ROOT/scripts/walkthrough.py" "${walk_args[@]}"
  code=$?
  set -e
  exit "$code"
fi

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

start_standin "${GI_SCREEN_NAME:-Me}"
python3 standin/tools/gi_standin.py follow "$GI_RUN_DIR/transcript.txt" &
GI_FOLLOW_PID=$!
wine build/win64/app/gryvel-idle.exe >"$GI_RUN_DIR/gryvel-idle.log" 2>&1 &
GI_PROGRAM_PID=$!
echo "Gryvel Idle is running against the stand-in's chat room \"Lobby\". Click its splash (the first start asks for your handle);"
echo "the welcome window's \"Idle Options\" and \"Misc options\" areas open the menus. Ctrl-C ends both. Others talk in the room with:"
echo "  python3 standin/tools/gi_standin.py send $GI_RUN_DIR/control.txt say Ann \"hello there\""
wait "$GI_PROGRAM_PID" || true
GI_PROGRAM_PID=""
echo "Gryvel Idle has ended."
