#!/usr/bin/env python3
"""A "/msg" line's cost with a full account against an empty one, under Wine against the
stand-in (bench/AccountRowBench.cpp), for each build folder given, one after the other in one
Wine session and one stand-in. Prints figures; asserts nothing.

Usage: account_row.py [--rounds N] [--lines N] [--rows msg|open] LABEL=BUILD_DIR [LABEL=BUILD_DIR...]
(inside a Wine session: bench/run-account-row-bench.sh starts one)."""
import argparse
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import harness  # noqa: E402


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--lines", type=int, default=12)
    parser.add_argument("--rows", choices=("msg", "open"), default="msg")
    parser.add_argument("sides", nargs="+")
    args = parser.parse_args()
    with harness.WineSession("bench-account-row") as session:
        host = session.start_standin(name="standin-account")
        for side in args.sides:
            label, build = side.split("=", 1)
            exe = Path(build) / "bench" / "bench_account_row.exe"
            run = session.run_program(exe, [str(args.rounds), str(args.lines), args.rows], env=host.env(), timeout=900,
                                      log="bench_account_row-%s" % label)
            print("%s (%s):" % (label, "ok" if run.returncode == 0 else "exit %d" % run.returncode))
            print(run.output.rstrip())
        host.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
