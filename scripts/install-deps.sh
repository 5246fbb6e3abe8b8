#!/usr/bin/env bash
# Installs the Debian packages the builds, the tests and the demo need, only when missing; and
# the 32-bit Wine (wine32:i386, beside wine64), so the release build's tests run too. A machine
# that cannot have the 32-bit Wine is told so here in one line and does not fail: the test
# command then says that the 32-bit suite did not run, and why.
set -euo pipefail
packages=(cmake ninja-build g++ googletest clang libclang-rt-14-dev
          g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
          wine wine64 xvfb openbox xdotool x11-utils imagemagick python3
          python3-markdown chromium
          fonts-liberation)  # Liberation Sans Narrow: the narrow face's metrics for the fit test
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if ! installed wine32:i386; then
  echo "installing: wine32:i386 (the 32-bit Wine, for the release build's tests)"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386 || echo "install-deps: dpkg would not add the i386 architecture"
  fi
  if ! { $SUDO apt-get update -qq &&
         DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends wine32:i386 >/dev/null; }; then
    echo "install-deps: wine32:i386 could not be installed; the 32-bit suite cannot run on this machine"
  fi
fi
exit 0
