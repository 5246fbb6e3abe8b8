#!/usr/bin/env python3
"""Gryvel Idle for real use against the stand-in host, on the display there is: what
`bash scripts/run.sh` starts when it has one. The stand-in's chat room "Lobby" and the program
start, the room's lines are printed as they arrive, and it ends when the program ends (or on
Ctrl-C), with everything it started. GI_SCREEN_NAME sets the stand-in's screen name (default Me),
the handle to give Gryvel Idle. The stand-in's files and the programs' logs are in build/run/; the
program's current folder, where a chat log saved under a bare name goes, is build/run/saved/.
"""
import os
import signal
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
from walkthrough import Printer, RoomFollower  # noqa: E402


def main() -> int:
    out = Printer()
    session = harness.WineSession("run", artifacts=ROOT / "build" / "run")
    follower = None

    def terminate(signum, frame):
        raise KeyboardInterrupt
    signal.signal(signal.SIGTERM, terminate)
    screen_name = os.environ.get("GI_SCREEN_NAME", "Me")
    saved = ROOT / "build" / "run" / "saved"
    try:
        out("starting Wine (its first start makes its prefix, build/wineprefix: some 15 s) ...")
        session.start()
        host = session.start_standin(screen_name=screen_name, room="Lobby", timeout=60)
        follower = RoomFollower(host, out)
        follower.start()
        saved.mkdir(parents=True, exist_ok=True)
        ui = gryvel_ui.GryvelUI(session)
        ui.start(cwd=saved)
        out("Gryvel Idle is running against the stand-in's chat room \"Lobby\". Click its splash (the first start "
            "asks for your handle);")
        out("the welcome window's \"Idle Options\" and \"Misc options\" areas open the menus. Ctrl-C ends both.")
        out("The stand-in knows you as \"%s\": give %s as your handle (later: Misc options > Change Handle), or the"
            % (screen_name, screen_name))
        out("AFK machine leaves the instant messages it answers open. GI_SCREEN_NAME=<name> starts it with another.")
        out("A chat log saved under a bare name (Chat1.txt) goes into %s." % os.path.relpath(saved, ROOT))
        out("Others talk in the room with:")
        out("  python3 standin/tools/gi_standin.py send %s say Ann \"hello there\""
            % os.path.relpath(host.control, ROOT))
        ui.process.wait()
        out("Gryvel Idle has ended.")
        return 0
    except KeyboardInterrupt:
        return 130
    finally:
        signal.signal(signal.SIGINT, signal.SIG_IGN)  # a second Ctrl-C must not cut the clean-up short
        if follower:
            follower.stop()
        session.stop()


if __name__ == "__main__":
    sys.exit(main())
