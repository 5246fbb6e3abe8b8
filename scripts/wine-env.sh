#!/usr/bin/env bash
# Sourced: one Wine prefix per run and a virtual display when there is none. Call
# wine_env_stop (or let the EXIT trap do it) to leave no process behind.
GI_ROOT=${GI_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX=${WINEPREFIX:-$GI_ROOT/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
GI_XVFB_PID=""
GI_WM_PID=""

wine_env_start() {
  if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    local n=$(( 90 + RANDOM % 400 ))
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    GI_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    # Without a window manager Wine waits two seconds for every window it hides or destroys.
    if command -v openbox >/dev/null; then
      openbox --sm-disable >/dev/null 2>&1 &
      GI_WM_PID=$!
    fi
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  fi
  # The profile file lives at a fixed path; make sure its folder exists in the prefix.
  mkdir -p "$WINEPREFIX/drive_c/windows"
}

wine_env_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$GI_WM_PID" ]; then kill "$GI_WM_PID" 2>/dev/null || true; wait "$GI_WM_PID" 2>/dev/null || true; fi
  GI_WM_PID=""
  if [ -n "$GI_XVFB_PID" ]; then kill "$GI_XVFB_PID" 2>/dev/null || true; wait "$GI_XVFB_PID" 2>/dev/null || true; fi
  GI_XVFB_PID=""
}
