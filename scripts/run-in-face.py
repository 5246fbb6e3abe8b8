#!/usr/bin/env python3
"""Runs a Windows program under Wine with the narrow face the windows are laid out for mapped to
one of the same metrics (Liberation Sans Narrow, from fonts-liberation), in a Wine prefix of its
own: the mapping then reaches no other program of the session's prefix.

    python3 scripts/run-in-face.py --prefix DIR PROGRAM [ARGS...]

The prefix is made at the first run (some seconds) and kept. The display is the session's
(scripts/wine-env.sh); without one a virtual display is started for the run. Exit code: the
program's, or 2 when the face is not installed or the prefix cannot be made.
"""
import argparse
import os
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "scripts"))
from wine_env import WineEnv, WineEnvError  # noqa: E402

FACE = "Arial Narrow"
STAND_IN = "Liberation Sans Narrow"
REPLACEMENTS = r"HKCU\Software\Wine\Fonts\Replacements"


def face_installed() -> bool:
    try:
        out = subprocess.run(["fc-list", ":family=%s" % STAND_IN, "family"], capture_output=True, text=True,
                             timeout=30).stdout
    except (FileNotFoundError, subprocess.TimeoutExpired):
        return True  # no fontconfig tools to ask: Wine will tell
    return STAND_IN in out


def main(argv) -> int:
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--prefix", required=True, help="the Wine prefix of the mapped face")
    p.add_argument("program", nargs=argparse.REMAINDER)
    args = p.parse_args(argv)
    if not args.program:
        p.error("no program to run")
    if not face_installed():
        print("%s is not installed (Debian: fonts-liberation)" % STAND_IN, file=sys.stderr)
        return 2
    env = dict(os.environ)
    # A prefix of its own has a wineserver of its own: the session's one serves only its prefix.
    env["WINEPREFIX"] = str(Path(args.prefix).resolve())
    session = WineEnv(env)
    try:
        session.start()
    except WineEnvError as e:
        print("no Wine session for the mapped face: %s" % e, file=sys.stderr)
        return 2
    try:
        mapped = subprocess.run(["wine", "reg", "add", REPLACEMENTS, "/v", FACE, "/t", "REG_SZ", "/d", STAND_IN, "/f"],
                                env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=120).returncode == 0
        if not mapped:
            print("could not map %s to %s in %s" % (FACE, STAND_IN, args.prefix), file=sys.stderr)
            return 2
        return subprocess.run(["wine"] + args.program, env=session.env).returncode
    finally:
        session.stop()
        subprocess.run(["wineserver", "-k"], env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
