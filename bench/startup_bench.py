#!/usr/bin/env python3
"""Start-up under Wine on a warm prefix: process start to the first window shown, for
gryvel-idle.exe (its splash) beside the smallest program that shows one window, and from the
key on the splash to the welcome window shown (which holds the announcement's one-second
pause by design). Medians of several runs, side by side. Run through bench/run-startup-bench.sh."""
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
BUILD = ROOT / "build" / "win64"
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 5


def visible(name):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True, text=True)
    return r.stdout.split()


def wait_for(name, limit=30.0):
    start = time.monotonic()
    while time.monotonic() - start < limit:
        ids = visible(name)
        if ids:
            return ids[0]
        time.sleep(0.005)
    raise TimeoutError(name)


def timed_start(exe, window):
    t0 = time.monotonic()
    proc = subprocess.Popen(["wine", str(exe)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wid = wait_for(window)
    return proc, wid, (time.monotonic() - t0) * 1000


def stop(proc):
    proc.kill()
    proc.wait(timeout=10)
    subprocess.run(["wine", "taskkill", "/f", "/im", "gryvel-idle.exe"], capture_output=True, timeout=20)


def main():
    ini = Path(os.environ["WINEPREFIX"]) / "drive_c" / "windows" / "win.ini"
    ini.parent.mkdir(parents=True, exist_ok=True)
    # A handle is stored: the welcome window shows without asking.
    ini.write_bytes(b"[what]\r\nwhat=Bench\r\n")
    minimal, splash, welcome = [], [], []
    for _ in range(RUNS):
        proc, _, ms = timed_start(BUILD / "bench" / "bench_minimal_window.exe", "^GryvelMinimal$")
        minimal.append(ms)
        stop(proc)
        proc, wid, ms = timed_start(BUILD / "app" / "gryvel-idle.exe", "^frmSplash$")
        splash.append(ms)
        t0 = time.monotonic()
        subprocess.run(["xdotool", "key", "--window", wid, "a"], capture_output=True)
        wait_for("^Form1$")
        welcome.append((time.monotonic() - t0) * 1000)
        stop(proc)
    m, s, w = statistics.median(minimal), statistics.median(splash), statistics.median(welcome)
    print("median of %d runs, warm prefix:" % RUNS)
    print("  minimal one-window program, start to window shown: %6.0f ms" % m)
    print("  gryvel-idle.exe, start to splash shown:             %6.0f ms  (ratio %.2f)" % (s, s / m))
    print("  key on the splash to the welcome window shown:      %6.0f ms  (holds the announcement's one-second"
          " pause, which ends on a whole second: 0.5 to 1.5 s)" % w)


if __name__ == "__main__":
    main()
