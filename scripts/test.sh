#!/usr/bin/env bash
# The whole test run on a fresh Debian machine: installs what is missing, builds the native,
# win64, win32 (the release), win32-tests and fuzz builds, runs the simulation tests natively and
# the Windows suite (tests/win, tests/e2e) under Wine twice, on the 64-bit build and on the 32-bit
# one, whose end-to-end runs start the program taken out of the release zip; runs each fuzz target
# briefly over its corpus, and checks the downloadable release zip the win32 build packs.
# Prints a line per suite and a closing line that counts them all; a suite that could not run on
# this machine is named there, with what is missing.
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
build win32-tests
build fuzz

# ctest's exit status decides; the counts in its summary are only read for the closing line.
status=0
passed=0; failed=0; skipped=0  # skipped: the suites that could not run here, each told why
parts=()  # what the closing line counts, part by part
count() {  # adds a ctest log's summary line to the counts; sets this suite's own
  suite_passed=0; suite_failed=0
  local line; line=$(grep -E "tests passed, [0-9]+ tests? failed out of" "$1" | tail -n1)
  [ -n "$line" ] || return 0
  local total fail
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line"); fail=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  suite_passed=$((total - fail)); suite_failed=$fail
  passed=$((passed + suite_passed)); failed=$((failed + suite_failed))
}
suite() {  # one ctest run: a name, then ctest's arguments; its log goes to build/<name>-ctest.log
  local name=$1 log="build/$1-ctest.log" t0=$SECONDS
  shift
  ctest "$@" 2>&1 | tee "$log"
  local code=${PIPESTATUS[0]}
  count "$log"
  if [ "$code" -ne 0 ]; then status=1; echo "FAILED: ctest $* (exit status $code)"; fi
  local took=$((SECONDS - t0))
  parts+=("$name suite: $suite_passed passed $suite_failed failed in $((took / 60)) min $((took % 60)) s")
  echo "${parts[-1]}"
}

# The release zip: made by CPack, read by a checker; the win32 suite below runs the program in it.
checks_passed=0; checks_failed=0
check() {  # one check of its own: a name, then the command
  local name=$1; shift
  if "$@"; then
    passed=$((passed + 1)); checks_passed=$((checks_passed + 1))
  else
    failed=$((failed + 1)); checks_failed=$((checks_failed + 1)); status=1; echo "FAILED: $name"
  fi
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

parts+=("checks: $checks_passed passed $checks_failed failed")

suite native --preset native -j "$jobs"

source "$GI_ROOT/scripts/wine-env.sh"

# Why this machine cannot run 32-bit Windows programs, in one line: what is missing.
missing_for_32bit() {
  if command -v dpkg-query >/dev/null && ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"; then
    echo "wine32:i386 is not installed (the 32-bit Wine: dpkg --add-architecture i386, apt-get install wine32:i386)"
  elif [ -x /usr/lib/wine/wine ] && { /usr/lib/wine/wine --version >/dev/null 2>&1; [ $? -eq 126 ]; }; then
    echo "the kernel does not run 32-bit programs (its IA-32 emulation is off), so the 32-bit Wine cannot start"
  else
    echo "the 32-bit Wine did not start a 32-bit program: ${1:-no output}"
  fi
}

# One run of the Windows suite: a name, the test preset, the Wine prefix and its architecture.
# The build's smallest program is started first: a machine that cannot run it is told why, and
# the suite is named as not run in the closing line; for the 32-bit build that is not a failure
# of the run, which passes or fails on everything else.
windows_suite() {
  local name=$1 preset=$2 build_dir=$3
  export WINEPREFIX=$4 WINEARCH=$5
  if ! wine_env_start; then
    status=1; parts+=("$name suite: did not run: the Wine session did not start"); return
  fi
  local out
  out=$(timeout 120 wine "$build_dir/tests/win/win_runs_here.exe" 2>&1)
  if ! grep -q "Windows program runs here" <<<"$out"; then
    local why
    if [ "$WINEARCH" = win32 ]; then why=$(missing_for_32bit "$(tail -n1 <<<"$out")"); else why="Wine did not start a program of the $name build: $(tail -n1 <<<"$out")"; status=1; fi
    echo "The $name suite did not run: $why"
    parts+=("$name suite: did not run: $why")
    skipped=$((skipped + 1))
    wine_env_stop
    return
  fi
  suite "$name" --preset "$preset"
  wine_env_stop
}
# The two suites side by side, each in a session of its own (display, window manager, prefix,
# wineserver): they share only the processors, and the run takes the longer suite's time, not
# both. Each runs in a subshell whose counts come back in a file; its output is shown whole once
# both have ended, so the two never interleave.
windows_suite_apart() {
  local name=$1
  (
    trap wine_env_stop EXIT
    passed=0; failed=0; skipped=0; status=0; parts=()
    windows_suite "$@" >"build/$name-suite.out" 2>&1
    printf '%s\n' "$passed" "$failed" "$skipped" "$status" "${parts[@]}" >"build/$name-suite.result"
  ) &
}
windows_suite_joined() {  # shows a suite's output and adds its counts to the run's
  local name=$1 result="build/$1-suite.result" lines
  cat "build/$name-suite.out" 2>/dev/null
  if ! mapfile -t lines <"$result" 2>/dev/null || [ "${#lines[@]}" -lt 4 ]; then
    status=1; parts+=("$name suite: did not run: it ended before it told its counts"); return
  fi
  passed=$((passed + lines[0])); failed=$((failed + lines[1])); skipped=$((skipped + lines[2]))
  [ "${lines[3]}" -eq 0 ] || status=1
  parts+=("${lines[@]:4}")
}
# Each build in a prefix of its own: the 32-bit one is a 32-bit Windows, the system the program
# is made for (docs/decisions.md).
rm -f build/win64-suite.result build/win32-suite.result
echo "The win64 and win32 suites run side by side; their output follows once both have ended."
windows_suite_apart win64 win64 build/win64 "$GI_ROOT/build/wineprefix" win64
windows_suite_apart win32 win32-tests build/win32-tests "$GI_ROOT/build/wineprefix-win32" win32
wait
windows_suite_joined win64
windows_suite_joined win32

echo
for part in "${parts[@]}"; do echo "  $part"; done
took=$SECONDS
echo "  all in $((took / 60)) min $((took % 60)) s"
# The closing line alone, as test runners end: the parts above say what it counts, and why a
# suite it counts as skipped did not run.
if [ "$skipped" -gt 0 ]; then
  echo "$passed passed, $failed failed, $skipped skipped"
else
  echo "$passed passed, $failed failed"
fi
exit "$status"
