#!/usr/bin/env python3
"""Figures for the stand-in host under Wine (prints, asserts nothing):
start-up of the stand-in and of a small Windows program on a warm prefix, in ms, and
ChatSend into the stand-in with 1, 10 and 50 document windows in front of the room."""
import statistics
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import harness  # noqa: E402

RUNS = 6


def main() -> int:
    build = harness.build_dir()
    with harness.WineSession("bench-standin") as session:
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
        print("artifacts:", session.artifacts)
    return 0


if __name__ == "__main__":
    sys.exit(main())
