#!/usr/bin/env python3
"""Start-up under Wine on a warm prefix: process start to the first window shown, for
gryvel-idle.exe (its splash) beside the smallest program that shows one window, and from the
key on the splash to the welcome window shown (which holds the announcement's one-second
pause by design). gryvel-idle.exe starts with an empty account of the time away and with a
full one (the journal's 10,000 rows, written by bench_startup_journal.exe) in turn. Medians of
several runs, side by side. Run through bench/run-startup-bench.sh."""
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


def program_windows():
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", r"^gryvel-idle\.exe$"],
                       capture_output=True, text=True)
    return r.stdout.split()


def wait_for(find, what, limit=30.0):
    start = time.monotonic()
    while time.monotonic() - start < limit:
        ids = find()
        if ids:
            return ids[0]
        time.sleep(0.005)
    raise TimeoutError(what)


def timed_start(exe, find, what):
    t0 = time.monotonic()
    proc = subprocess.Popen(["wine", str(exe)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wid = wait_for(find, what)
    return proc, wid, (time.monotonic() - t0) * 1000


def program_run(journal, journal_bytes):
    """One start of gryvel-idle.exe on `journal_bytes`: start to splash, key to welcome (ms)."""
    journal.write_bytes(journal_bytes)
    # The windows' titles are the program's name, the same for both: the splash is the
    # program's first window, the welcome window the one that shows after the key.
    proc, splash, to_splash = timed_start(BUILD / "app" / "gryvel-idle.exe", program_windows, "the splash")
    t0 = time.monotonic()
    subprocess.run(["xdotool", "key", "--window", splash, "a"], capture_output=True)
    wait_for(lambda: [w for w in program_windows() if w != splash], "the welcome window")
    to_welcome = (time.monotonic() - t0) * 1000
    stop(proc)
    return to_splash, to_welcome


def stop(proc):
    proc.kill()
    proc.wait(timeout=10)
    subprocess.run(["wine", "taskkill", "/f", "/im", "gryvel-idle.exe"], capture_output=True, timeout=20)


def main():
    ini = Path(os.environ["WINEPREFIX"]) / "drive_c" / "windows" / "win.ini"
    ini.parent.mkdir(parents=True, exist_ok=True)
    # A handle is stored: the welcome window shows without asking.
    ini.write_bytes(b"[what]\r\nwhat=Bench\r\n")
    # The journal's place in the user's folder, and a full one, from the bench that writes it.
    written = subprocess.run(["wine", str(BUILD / "bench" / "bench_startup_journal.exe"), "msg", "1", "write"],
                             capture_output=True, text=True, timeout=120)
    windows_path = written.stdout.strip().splitlines()[-1]
    unix = subprocess.run(["winepath", "-u", windows_path], capture_output=True, text=True).stdout.strip()
    journal = Path(unix)
    full = journal.read_bytes()
    minimal, runs = [], {"empty": ([], []), "full": ([], [])}
    for _ in range(RUNS):
        proc, _, ms = timed_start(BUILD / "bench" / "bench_minimal_window.exe",
                                  lambda: visible("^GryvelMinimal$"), "the minimal window")
        minimal.append(ms)
        stop(proc)
        for name, data in (("empty", b""), ("full", full)):
            to_splash, to_welcome = program_run(journal, data)
            runs[name][0].append(to_splash)
            runs[name][1].append(to_welcome)
    journal.write_bytes(b"")
    m = statistics.median(minimal)
    print("median of %d runs, warm prefix (full account: %d bytes, 10,000 rows):" % (RUNS, len(full)))
    print("  minimal one-window program, start to window shown:  %6.0f ms" % m)
    for name in ("empty", "full"):
        s = statistics.median(runs[name][0])
        print("  gryvel-idle.exe, %-5s account, start to splash:    %6.0f ms  (ratio to minimal %.2f)" % (name, s, s / m))
    e, f = statistics.median(runs["empty"][0]), statistics.median(runs["full"][0])
    print("  start to splash, full account against empty:        ratio %.2f" % (f / e))
    for name in ("empty", "full"):
        w = statistics.median(runs[name][1])
        print("  %-5s account, key on the splash to welcome shown:  %6.0f ms  (holds the announcement's"
              " pause, which ends on a whole second: 0.5 to 1.5 s)" % (name, w))

if __name__ == "__main__":
    main()
