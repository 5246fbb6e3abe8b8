#!/usr/bin/env python3
"""The shell's Wine session (scripts/wine-env.sh) one after another in one shell, as the test
command runs its two Windows suites, with another run's X server beside it. Once ended, a session
gives the shell back its environment as it was, so the next one starts a display of its own even
when another X server took the ended one's number at once (two runs side by side once shared a
screen that way, and each took the other's keyboard focus)."""
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

SCRIPT = r"""
source "$GI_ROOT/scripts/wine-env.sh"
wine_env_start || exit 3
first=$DISPLAY
wine_env_stop
echo "after=${DISPLAY-unset} ${GI_WINE_SESSION-unset} ${WINEPREFIX-unset}"
# Another run's X server takes the number just given up.
Xvfb "$first" -nolisten tcp >/dev/null 2>&1 &
stranger=$!
for _ in $(seq 100); do DISPLAY=$first xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$first xdpyinfo >/dev/null 2>&1 || { kill $stranger; exit 4; }
wine_env_start || { kill $stranger; exit 3; }
echo "first=$first second=$DISPLAY"
wine_env_stop
kill $stranger; wait $stranger 2>/dev/null
echo "after=${DISPLAY-unset} ${GI_WINE_SESSION-unset} ${WINEPREFIX-unset}"
"""


class ShellSessionsOneAfterAnother(unittest.TestCase):
    def test_the_next_session_never_takes_a_display_it_did_not_start(self):
        with tempfile.TemporaryDirectory() as prefix:
            # A prefix that counts as made, so no wineboot runs: only the display is at stake.
            Path(prefix, "system.reg").touch()
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "GI_WINE_SESSION")}
            env.update(GI_ROOT=str(ROOT), WINEPREFIX=prefix, WINEARCH="win64")
            run = subprocess.run(["bash", "-c", SCRIPT], env=env, capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        lines = run.stdout.split()
        self.assertEqual(run.stdout.count("after=unset unset " + prefix), 2, run.stdout)
        first = next(w for w in lines if w.startswith("first=")).split("=")[1]
        second = next(w for w in lines if w.startswith("second=")).split("=")[1]
        self.assertTrue(first.startswith(":") and second.startswith(":"), run.stdout)
        self.assertNotEqual(first, second, "the second session took the stranger's display")


if __name__ == "__main__":
    unittest.main(verbosity=2)
