#!/usr/bin/env bash
# The whole test run on a fresh Debian machine: installs what is missing, builds the native,
# win64, win32 and fuzz builds, runs the simulation tests natively and the Windows tests under
# Wine, runs each fuzz target briefly over its corpus, and checks the downloadable release zip the
# win32 build packs.
set -uo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"
"$GI_ROOT/scripts/install-deps.sh" || exit 1
jobs=$(nproc)

build() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs" || { echo "build $1 failed"; exit 1; }
}
build native
build win64
build win32
build fuzz

# ctest's exit status decides; the counts in its summary are only read for the closing line.
status=0
passed=0; failed=0
count() {  # adds a ctest log's summary line to the counts a person reads at the end
  local line; line=$(grep -E "tests passed, [0-9]+ tests? failed out of" "$1" | tail -n1)
  [ -n "$line" ] || return 0
  local total fail
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line"); fail=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  passed=$((passed + total - fail)); failed=$((failed + fail))
}
suite() {  # one ctest run: a preset; its log goes to build/<preset>-ctest.log
  local log="build/$1-ctest.log"
  shift
  ctest "$@" 2>&1 | tee "$log"
  local code=${PIPESTATUS[0]}
  count "$log"
  if [ "$code" -ne 0 ]; then status=1; echo "FAILED: ctest $* (exit status $code)"; fi
}

# The release zip: made by CPack, read by a checker (these machines cannot run a 32-bit program).
check() {  # one check of its own: a name, then the command
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; echo "FAILED: $name"; fi
}
# The addresses of a test build are placeholders, which a real release zip refuses.
check "release package" bash -c 'GI_PLACEHOLDER_ADDRESSES=1 cmake --build --preset win32 --target package >build/win32-package.log 2>&1 &&
  python3 scripts/check-package.py build/win32'
check "release package checker catches a spoilt zip" python3 scripts/check-package.py --self-test build/win32

# The parsers of outside input: each fuzz target a fixed number of runs over its seed corpus, so
# a parser that breaks what must hold fails the run (long runs: scripts/fuzz.sh TARGET SECONDS).
for target in $(bash scripts/fuzz.sh --list); do
  check "fuzz $target" bash scripts/fuzz.sh --check "$target"
done

suite native --preset native -j "$jobs"

source "$GI_ROOT/scripts/wine-env.sh"
trap wine_env_stop EXIT
if wine_env_start; then
  suite win64 --preset win64
  wine_env_stop
else
  status=1
fi

echo
echo "$passed passed, $failed failed"
exit "$status"
