# Sourced by the benchmarks. Processor time is read from /proc/<pid>/task/*/schedstat (every
# thread's time on a processor, in nanoseconds), not from the tick counts in /proc/<pid>/stat,
# whose 10 ms steps are as large as a whole minute of an idle program's use.

# The Linux processes of $WINEPREFIX whose command line holds $1 (the wineserver, a program).
wine_pids_of() {
  local pid
  for pid in $(pgrep -f "$1"); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
    fi
  done
}
wine_server_of_prefix() { wine_pids_of wineserver | head -n1; }
# Nanoseconds on a processor so far, every thread of the processes given together.
cpu_ns() {
  local pid total=0 t
  for pid in "$@"; do
    for t in /proc/"$pid"/task/*/schedstat; do
      [ -r "$t" ] && total=$(( total + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0) ))
    done
  done
  echo "$total"
}
# Times the processes given were switched off a processor so far, every thread together: each
# time one slept on its own (voluntary_ctxt_switches) or was put aside (nonvoluntary). Over a
# span, their count a second is the wake-ups, which unlike processor time do not depend on the
# machine's speed.
switches() {
  local pid total=0 t
  for pid in "$@"; do
    for t in /proc/"$pid"/task/*/status; do
      [ -r "$t" ] && total=$(( total + $(awk '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { print s + 0 }' "$t" 2>/dev/null || echo 0) ))
    done
  done
  echo "$total"
}
