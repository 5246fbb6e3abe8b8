#!/usr/bin/env bash
# Installs what is missing, builds, and runs Gryvel Idle against the stand-in host client.
#
#   bash scripts/run.sh [--minutes M] [--skip-idle] [--walkthrough [--guide]]
#
# With a display: the stand-in host (a chat room "Lobby") and Gryvel Idle start for real use; the
# room's lines are shown here; it ends when Gryvel Idle ends, or on Ctrl-C.
# Without a display (or with --walkthrough): a virtual display, and a scripted walk-through played
# with real clicks and keys (scripts/walkthrough.py): --minutes sets the idle minutes before Exit
# (default 1.2, one tick of each idler), --skip-idle leaves them out, --guide copies its pictures
# of every window into docs/guide/ for the user's guide (`bash scripts/run.sh --guide --skip-idle`
# makes them all again, in about a minute).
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
# Both ways start the Wine session (scripts/wine_env.py), the stand-in and the program through the
# end-to-end harness, and end everything they started, on Ctrl-C too.
if [ "$walk" = 1 ]; then
  echo "no display here: a walk-through on a virtual display, played with clicks and keys"
  exec python3 "$GI_ROOT/scripts/walkthrough.py" "${walk_args[@]}"
fi
exec python3 "$GI_ROOT/scripts/live.py"
