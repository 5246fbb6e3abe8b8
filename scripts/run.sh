#!/usr/bin/env bash
# Installs what is missing, builds, and runs Gryvel Idle against the stand-in host client.
#
#   bash scripts/run.sh [--minutes M] [--skip-idle] [--walkthrough [--guide]]
#
# With a display: the stand-in host (a chat room "Lobby") and Gryvel Idle start for real use; the
# room's lines are shown here; it ends when Gryvel Idle ends, or on Ctrl-C.
# Without a display: a virtual display, and a scripted walk-through played with real clicks and
# keys (scripts/walkthrough.py); with --walkthrough the same on the display there is. --minutes
# sets the idle minutes before Exit (default 1.2, one tick of each idler), --skip-idle leaves them
# out, --guide copies its pictures of every window into docs/guide/ for the user's guide
# (`bash scripts/run.sh --guide --skip-idle` makes them all again, in about a minute). The
# walk-through starts the program afresh: it deletes the settings, the away account and the
# unsaved chat record that real use keeps in the Wine prefix (build/wineprefix), and puts only
# the handle back. GI_JOBS=N builds with N jobs at once (default: one for each processor).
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
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
display=1
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then display=0; walk=1; fi

"$GI_ROOT/scripts/install-deps.sh"
mkdir -p build
# The build's own lines go to its log; here a line at every tenth of its steps, so a first build
# (a few minutes) is seen to move.
progress() {
  local line shown=-1 tenth
  while IFS= read -r line; do
    printf '%s\n' "$line" >>build/run-build.log
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] && ((BASH_REMATCH[1] > 0)); then
      tenth=$((BASH_REMATCH[1] * 10 / BASH_REMATCH[2]))
      if ((tenth > shown)); then
        shown=$tenth
        echo "  build: step ${BASH_REMATCH[1]} of ${BASH_REMATCH[2]}"
      fi
    fi
  done
}
: >build/run-build.log
echo "configuring the win64 build (its steps: build/run-build.log) ..."
cmake --preset win64 >>build/run-build.log 2>&1 \
  || { tail -n 30 build/run-build.log; echo "the configuration failed; see build/run-build.log" >&2; exit 1; }
echo "building the win64 programs (the first time a few minutes, then seconds) ..."
cmake --build --preset win64 -j "${GI_JOBS:-$(nproc)}" 2>&1 | progress
((PIPESTATUS[0] == 0)) \
  || { tail -n 30 build/run-build.log; echo "the build failed; see build/run-build.log" >&2; exit 1; }
# Both ways start the Wine session (scripts/wine_env.py), the stand-in and the program through the
# end-to-end harness, and end everything they started, on Ctrl-C too.
if [ "$walk" = 1 ]; then
  if [ "$display" = 1 ]; then
    echo "a walk-through on this display, played with clicks and keys: leave the mouse and keys alone until it ends"
  else
    echo "no display here: a walk-through on a virtual display, played with clicks and keys"
  fi
  echo "(it starts Gryvel Idle afresh in its Wine prefix: the settings, away account and unsaved chat record kept there are deleted)"
  exec python3 "$GI_ROOT/scripts/walkthrough.py" "${walk_args[@]}"
fi
exec python3 "$GI_ROOT/scripts/live.py"
