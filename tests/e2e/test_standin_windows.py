#!/usr/bin/env python3
"""The stand-in's windows beyond the chat room (keyword box, composer, conversation windows,
message box, modal and upload windows), driven by a Windows program under Wine."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402


class StandinWindows(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = harness.started_session("standin-windows", cls.addClassCleanup)
        cls.host = cls.session.start_standin(screen_name="Me", room="Lobby")

    def test_windows_driven_by_a_windows_program(self):
        program = harness.build_dir() / "tests" / "e2e" / "e2e_standin_windows.exe"
        run = self.session.run_program(program, env=self.host.env(), timeout=120)
        self.session.screenshot("standin-windows")
        for line in run.output.splitlines():
            if "room line of" in line:
                print(line.strip())  # the long line's figure
        self.assertFalse(run.timed_out, run.tail())
        self.assertEqual(run.returncode, 0, run.tail())
        self.assertEqual(self.host.quit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
