#!/usr/bin/env python3
"""Figures for the stand-in host under Wine (prints, asserts nothing):
start-up of the stand-in and of a small Windows program on a warm prefix, in ms,
ChatSend into the stand-in with 1, 10 and 50 document windows in front of the room, and one
room line of 100,000 characters (words, and one unbroken word): the time until it is recorded
and until the stand-in answers again, and the stand-in's resident size.

GI_BENCH_PARTS=long runs only the long line; GI_BENCH_LONG sets its length. GI_BENCH_PARTS=typed
runs only ChatSend with the room's box empty and holding a half line, beside the version before.
GI_BENCH_PARTS=transcript runs only the room's watch with a transcript of 100 KB, 1 MB and 10 MB
(GI_BENCH_ROUNDS lines each way)."""
import os
import statistics
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import harness  # noqa: E402

RUNS = 6


def long_line(session: harness.WineSession, length: int, limit: float = 600) -> None:
    """One room line of `length` characters into a fresh stand-in, twice: words, then one word."""
    print("one room line of %d characters (limit %.0f s each):" % (length, limit))
    for shape, text in (("words", ("word " * (length // 5 + 1))[:length]), ("one word", "a" * length)):
        host = session.start_standin(name="standin-long")
        host.say("Ann", "warm-up")
        start = host.sync()
        before = harness.memory_kb(host.process)
        t0 = time.monotonic()
        host.say("Ann", text)
        try:
            host.wait_for(lambda r: r.kind == "say" and len(r.data) >= length, limit, start)
            recorded = time.monotonic() - t0
            host.sync(limit)
            answering = time.monotonic() - t0
            after = harness.memory_kb(host.process)
            print("  %-8s recorded %7.2f s, answers again %7.2f s; resident %6.1f MB before, %6.1f MB after,"
                  " peak %6.1f MB" % (shape, recorded, answering, before.get("VmRSS", 0) / 1024,
                                      after.get("VmRSS", 0) / 1024, after.get("VmHWM", 0) / 1024))
        except TimeoutError:
            after = harness.memory_kb(host.process)
            print("  %-8s not recorded within %.0f s; resident %6.1f MB, peak %6.1f MB"
                  % (shape, limit, after.get("VmRSS", 0) / 1024, after.get("VmHWM", 0) / 1024))
        host.stop()


def main() -> int:
    build = harness.build_dir()
    parts = os.environ.get("GI_BENCH_PARTS", "all")
    with harness.WineSession("bench-standin") as session:
        if parts == "long":
            long_line(session, int(os.environ.get("GI_BENCH_LONG", "100000")))
            return 0
        if parts == "transcript":
            host = session.start_standin(name="standin-transcript")
            run = session.run_program(build / "bench" / "bench_standin_transcript.exe",
                                      [os.environ.get("GI_BENCH_ROUNDS", "15")], env=host.env(), timeout=3600,
                                      log="bench_standin_transcript")
            print("the room's watch, a long transcript (%s):" % ("ok" if run.returncode == 0 else "exit %d" % run.returncode))
            print(run.output.rstrip())
            host.stop()
            return 0
        if parts == "typed":
            host = session.start_standin(name="standin-typed")
            run = session.run_program(build / "bench" / "bench_standin_typed_text.exe", env=host.env(), timeout=300,
                                      log="bench_standin_typed_text")
            print("ChatSend into the stand-in, the person's typed text kept (%s):"
                  % ("ok" if run.returncode == 0 else "exit %d" % run.returncode))
            print(run.output.rstrip())
            host.stop()
            return 0
        # The first start warms the prefix and the wineserver; it is shown, not counted.
        standin_ms = []
        for i in range(RUNS):
            start = time.monotonic()
            host = session.start_standin(name="standin-startup-%d" % i)
            standin_ms.append((time.monotonic() - start) * 1000)
            host.stop()
        program = build / "tests" / "e2e" / "e2e_chatsend.exe"
        program_ms = []
        host = session.start_standin(name="standin")
        for i in range(RUNS):
            run = session.run_program(program, ["--gtest_list_tests"], timeout=60, log="program-startup")
            program_ms.append(run.seconds * 1000)
        print("start-up under Wine, warm prefix, median of %d (first, warming: shown apart)" % (RUNS - 1))
        print("  stand-in to its ready record: %6.0f ms   (first %.0f ms)"
              % (statistics.median(standin_ms[1:]), standin_ms[0]))
        print("  small Windows program, start to exit (e2e_chatsend --gtest_list_tests): %6.0f ms   (first %.0f ms)"
              % (statistics.median(program_ms[1:]), program_ms[0]))
        print()
        run = session.run_program(build / "bench" / "bench_standin_chatsend.exe", env=host.env(), timeout=300,
                                  log="bench_standin_chatsend")
        print("ChatSend into the stand-in (%s):" % ("ok" if run.returncode == 0 else "exit %d" % run.returncode))
        print(run.output.rstrip())
        print()
        host.stop()
        long_line(session, int(os.environ.get("GI_BENCH_LONG", "100000")))
        print()
        print("artifacts:", session.artifacts)
    return 0


if __name__ == "__main__":
    sys.exit(main())
