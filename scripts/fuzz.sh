#!/usr/bin/env bash
# The fuzz targets (fuzz/), built by the fuzz preset.
#
#   bash scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#       runs one target for that long, at the lowest priority, over its corpus; what it finds new
#       goes to build/fuzz/work/TARGET (the seeds in fuzz/corpus/ stay as they are), an input
#       that breaks a property to build/fuzz/findings/TARGET/.
#   bash scripts/fuzz.sh --check [TARGET...]
#       each target (every one when none is named) for a fixed number of runs over its corpus: the
#       short pass of scripts/test.sh. Fails when any target does.
#   bash scripts/fuzz.sh --empty TARGET RUNS [libFuzzer options...]
#       one target from an empty corpus (no seeds, nothing kept) for RUNS executions, at the lowest
#       priority, with a fixed seed: its last line's cov: is how far it gets from nothing.
#   bash scripts/fuzz.sh --list
set -uo pipefail
GI_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$GI_ROOT"

targets=(transcript_diff im_conversation im_caption away_record away_journal setting_text wildcard codecs chat_markup kept_chat_log named_lines)

# Each target's dictionary, its longest input (a setting is cut at 4096 bytes: longer inputs
# reach the cut) and its runs in the short pass (the journal's target reads a journal at its
# bound on every run, so it runs fewer).
options() {
  local dict max=4096
  case "$1" in
    transcript_diff|im_conversation|named_lines) dict=chat ;;
    im_caption) dict=caption ;;
    away_record|away_journal|kept_chat_log) dict=journal ;;
    setting_text) dict=setting; max=8192 ;;
    wildcard) dict=wildcard ;;
    codecs) dict=codecs ;;
    chat_markup) dict=markup ;;
    *) echo "no such target: $1 (bash scripts/fuzz.sh --list)" >&2; return 1 ;;
  esac
  echo "-dict=fuzz/dict/$dict.dict -max_len=$max -timeout=10"
}
check_runs() { [ "$1" = away_journal ] && echo 1500 || echo 20000; }

program() {
  local exe="build/fuzz/fuzz/fuzz_$1"
  [ -x "$exe" ] || { echo "$exe is not built: cmake --preset fuzz && cmake --build --preset fuzz" >&2; return 1; }
  echo "$exe"
}

case "${1:-}" in
  --list) printf '%s\n' "${targets[@]}"; exit 0 ;;
  --check)
    shift
    [ $# -gt 0 ] || set -- "${targets[@]}"
    failed=0
    for t in "$@"; do
      exe=$(program "$t") && opts=$(options "$t") || { failed=1; echo "FAILED: fuzz $t"; continue; }
      scratch=$(mktemp -d)
      # New inputs land in the scratch folder, the first one given; the seeds are only read.
      if "$exe" $opts -runs="$(check_runs "$t")" -artifact_prefix="$scratch/" "$scratch" "fuzz/corpus/$t" \
          >"build/fuzz/check-$t.log" 2>&1; then
        echo "fuzz $t: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "build/fuzz/check-$t.log")s"
      else
        failed=1
        echo "FAILED: fuzz $t (build/fuzz/check-$t.log)"
        grep -E "property broken|ERROR|SUMMARY" "build/fuzz/check-$t.log" | head -5
      fi
      rm -rf "$scratch"
    done
    exit "$failed" ;;
esac

if [ "${1:-}" = --empty ]; then
  [ $# -ge 3 ] || { echo "usage: bash scripts/fuzz.sh --empty TARGET RUNS [libFuzzer options...]" >&2; exit 2; }
  target=$2 runs=$3; shift 3
  exe=$(program "$target") && opts=$(options "$target") || exit 1
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  nice -n 19 "$exe" $opts -seed=1 -runs="$runs" -artifact_prefix="$scratch/" "$@" "$scratch" 2>&1 |
    grep -E "DONE|property broken|ERROR"
  exit "${PIPESTATUS[0]}"
fi

[ $# -ge 2 ] || { echo "usage: bash scripts/fuzz.sh TARGET SECONDS [libFuzzer options...] | --empty TARGET RUNS | --check | --list" >&2; exit 2; }
target=$1 seconds=$2; shift 2
exe=$(program "$target") && opts=$(options "$target") || exit 1
mkdir -p "build/fuzz/work/$target" "build/fuzz/findings/$target"
exec nice -n 19 "$exe" $opts -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="build/fuzz/findings/$target/" "$@" "build/fuzz/work/$target" "fuzz/corpus/$target"
