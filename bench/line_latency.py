#!/usr/bin/env python3
"""Line latency under Wine against the stand-in: the time from the stand-in adding a line to
its chat room to each listening window of the program having it (request idle, the chat
recorder, the AFK machine), and to the AFK machine's confirmation of a "/msg" line showing in
the room. Lines come at an idle pace (one every 1 to 2 s, so the watcher has gone quiet before each) and then at a busy room's rate
(ten a second); every line must reach every window once, in order. Run through
bench/run-latency-bench.sh, which starts Wine.

Usage: line_latency.py [--idle N] [--busy N] LABEL=BUILD_DIR [LABEL=BUILD_DIR...]
Each build folder's bench_line_latency.exe runs in turn against this tree's stand-in."""
import argparse
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "standin" / "tools"))
import gi_standin  # noqa: E402

TOKEN = re.compile(r"\bL(\d+)\b")
CONFIRM = re.compile(rb"\b(m\d+) your message was added")


def win_path(p: Path) -> str:
    return "Z:" + str(p).replace("/", "\\")


def plan(idle: int, busy: int, rng: random.Random):
    """(phase, index, gap before it in s, name, text, is /msg, is a request match)."""
    lines = []
    for i in range(idle):
        gap = rng.uniform(1.0, 2.0)
        if lines and lines[-1][6]:
            gap = max(gap, 1.5)  # the request's answer pauses a second: let it finish
        if i % 10 == 3:
            lines.append(("idle", i, gap, "Ann", "yes L%d I have one" % i, False, True))
        elif i % 5 == 1:
            lines.append(("idle", i, gap, "m%d" % i, "/msg L%d are you there" % i, True, False))
        else:
            lines.append(("idle", i, gap, "Bob", "line L%d about nothing much" % i, False, False))
    for j in range(busy):
        i = idle + j
        if j % 10 == 1:
            lines.append(("busy", i, 0.1, "m%d" % i, "/msg L%d are you there" % i, True, False))
        else:
            lines.append(("busy", i, 0.1, "Bob", "line L%d about nothing much" % i, False, False))
    return lines


def pct(values, q):
    if not values:
        return float("nan")
    s = sorted(values)
    return s[min(len(s) - 1, int(round(q * (len(s) - 1))))]


def run_side(label, build, standin, lines, work: Path):
    control, transcript = work / ("%s-control.txt" % label), work / ("%s-transcript.txt" % label)
    stop = work / ("%s-stop" % label)
    host = subprocess.Popen(["wine", str(standin), "--screen-name", "Bench", "--control", win_path(control),
                             "--transcript", win_path(transcript)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    gi_standin.wait_for(transcript, lambda r: r.kind == "ready", 60)
    bench = subprocess.Popen(["wine", str(build / "bench" / "bench_line_latency.exe"), "yes*", win_path(stop)],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    got = []
    started = threading.Event()

    def reader():
        for raw in bench.stdout:
            text = raw.decode("utf-8", "replace").rstrip("\r\n")
            if text.startswith("started"):
                started.set()
            got.append(text)

    t = threading.Thread(target=reader, daemon=True)
    t.start()
    if not started.wait(120):
        raise RuntimeError("the program did not start")
    time.sleep(3)  # the start lines of request idle and the AFK machine
    next_at = time.monotonic()
    for phase, i, gap, name, text, _, _ in lines:
        next_at += gap
        delay = next_at - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        gi_standin.send_command(control, "say", name, text)
    time.sleep(4)
    stop.write_text("stop")
    bench.wait(timeout=60)
    t.join(timeout=10)
    gi_standin.send_command(control, "quit")
    host.wait(timeout=60)

    said = {}     # line index -> time the stand-in added it (ms)
    confirmed = {}
    for r in gi_standin.read_records(transcript):
        if r.kind != "say":
            continue
        name, _, body = r.data.partition(b":\t")
        m = TOKEN.search(body.decode("cp1252", "replace"))
        if m and name != b"Bench":
            said.setdefault(int(m.group(1)), r.time * 1000)
        c = CONFIRM.search(r.data)
        if c and name == b"Bench":
            confirmed.setdefault(c.group(1).decode(), []).append(r.time * 1000)
    arrived = {}  # (window, line index) -> [times]
    order = {}
    for row in got:
        parts = row.split("\t")
        if len(parts) < 4 or parts[2] == "Bench":
            continue
        m = TOKEN.search(parts[3])
        if not m:
            continue
        i = int(m.group(1))
        arrived.setdefault((parts[0], i), []).append(float(parts[1]))
        order.setdefault(parts[0], []).append(i)
    for phase in ("idle", "busy"):
        mine = [l for l in lines if l[0] == phase]
        if not mine:
            continue
        print("%s, %s (%d lines):" % (label, phase, len(mine)))
        for window in ("request", "recorder", "afk"):
            lat, missed, doubled = [], 0, 0
            for _, i, _, _, _, _, _ in mine:
                times = arrived.get((window, i), [])
                if not times or i not in said:
                    missed += 1
                    continue
                doubled += len(times) > 1
                lat.append(times[0] - said[i])
            seq = [i for i in order.get(window, []) if any(l[1] == i for l in mine)]
            in_order = seq == sorted(seq)
            print("  %-8s median %6.1f ms, 99th %6.1f ms, max %6.1f ms; missed %d, doubled %d, %s" %
                  (window, pct(lat, 0.5), pct(lat, 0.99), max(lat) if lat else float("nan"), missed, doubled,
                   "in order" if in_order else "OUT OF ORDER"))
        lat, missed, doubled = [], 0, 0
        for _, i, _, name, _, is_msg, _ in mine:
            if not is_msg:
                continue
            times = confirmed.get(name, [])
            if not times or i not in said:
                missed += 1
                continue
            doubled += len(times) > 1
            lat.append(times[0] - said[i])
        print("  %-8s median %6.1f ms, 99th %6.1f ms, max %6.1f ms; missed %d, doubled %d (%d /msg lines, "
              "the confirmation seen in the room)" % ("confirm", pct(lat, 0.5), pct(lat, 0.99),
                                                      max(lat) if lat else float("nan"), missed, doubled,
                                                      sum(1 for l in mine if l[5])))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--idle", type=int, default=200)
    ap.add_argument("--busy", type=int, default=300)
    ap.add_argument("--seed", type=int, default=16)
    ap.add_argument("sides", nargs="+")
    args = ap.parse_args()
    lines = plan(args.idle, args.busy, random.Random(args.seed))
    standin = ROOT / "build" / "win64" / "standin" / "gi-standin.exe"
    ini = Path(os.environ["WINEPREFIX"]) / "drive_c" / "windows" / "win.ini"
    ini.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for side in args.sides:
            label, _, build = side.partition("=")
            ini.write_bytes(b"[what]\r\nwhat=Bench\r\n")
            run_side(label, Path(build), standin, lines, Path(tmp))


if __name__ == "__main__":
    main()
