#!/usr/bin/env bash
# Installs the Debian packages the builds, the tests and the demo need, only when missing.
set -euo pipefail
packages=(cmake ninja-build g++ googletest clang libclang-rt-14-dev
          g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
          wine wine64 xvfb openbox xdotool x11-utils imagemagick python3
          python3-markdown chromium
          fonts-liberation)  # Liberation Sans Narrow: the narrow face's metrics for the fit test
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
