#!/usr/bin/env bash
# Sourced: the shell's face of scripts/wine_env.py, the one way this project starts a Wine session
# (the prefix, a virtual display when there is none, the wineserver). wine_env_start exports its
# environment (DISPLAY, WINEPREFIX, ...); wine_env_stop, or the end of this shell, ends it and
# gives those variables back the values they had before, since a display number the ended
# session leaves behind may be taken by another session's X server at once: a session started
# next in this shell would find it answering, take it for its own and share a stranger's screen.
GI_ROOT=${GI_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
GI_WINE_HOLDER_PID=""
GI_WINE_KEYS="DISPLAY WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEARCH GI_WINE_SESSION"
GI_WINE_SAVED=()

wine_env_start() {
  local out
  out=$(mktemp) || return 1
  python3 "$GI_ROOT/scripts/wine_env.py" hold >"$out" &
  GI_WINE_HOLDER_PID=$!
  until grep -qx ready "$out" 2>/dev/null; do
    if ! kill -0 "$GI_WINE_HOLDER_PID" 2>/dev/null; then
      wait "$GI_WINE_HOLDER_PID" 2>/dev/null
      GI_WINE_HOLDER_PID=""
      rm -f "$out"
      echo "wine_env_start: the Wine session did not start" >&2
      return 1
    fi
    sleep 0.05
  done
  GI_WINE_SAVED=()
  local key
  for key in $GI_WINE_KEYS; do
    if [ -n "${!key+set}" ]; then
      GI_WINE_SAVED+=("export $key=$(printf %q "${!key}")")
    else
      GI_WINE_SAVED+=("unset $key")
    fi
  done
  eval "$(grep '^export ' "$out")"
  rm -f "$out"
}

wine_env_stop() {
  [ -n "$GI_WINE_HOLDER_PID" ] || return 0
  kill -TERM "$GI_WINE_HOLDER_PID" 2>/dev/null || true
  wait "$GI_WINE_HOLDER_PID" 2>/dev/null || true
  GI_WINE_HOLDER_PID=""
  local saved
  for saved in "${GI_WINE_SAVED[@]}"; do eval "$saved"; done
  GI_WINE_SAVED=()
}
