#!/usr/bin/env python3
"""ChatSend from a Windows program into the stand-in host, and the stand-in's own control
commands, end to end under Wine. One stand-in for the module: every Wine start costs time."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402

WIRE_LINE = (b'<font face="Arial Narrow">\xb8\x95\xb0\xaf\xb0\x95\xb8  Gryv\xebl Idle  '
             b'\xba\xbb\xb8\x5f\xb8\xbb\xba')


class ChatSendIntoStandin(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = harness.started_session("chatsend", cls.addClassCleanup)
        cls.host = cls.session.start_standin(screen_name="Me", room="Lobby")
        cls.program = harness.build_dir() / "tests" / "e2e" / "e2e_chatsend.exe"

    def tearDown(self):
        self.session.screenshot(self.id().rsplit(".", 1)[-1])

    def said(self, since: int):
        return [r for r in self.host.records()[since:] if r.kind == "say"]

    def test_1_commands_act_in_the_host(self):
        start = self.host.sync()
        self.host.say("Ann", "hi: a line with a colon, a\ttab and /msg Gryvël")
        self.host.open_room("Second Room")
        self.host.say("Bob", "in the front room")
        self.host.say_in("Lobby", "Cy", "back in the lobby")
        self.host.command("no-such-verb", "x")
        self.host.hang("soon")
        self.host.front("No Such Window")
        self.host.close("Second Room")
        end = self.host.sync()
        records = self.host.records()[start:end]
        self.assertEqual([(r.caption, r.data) for r in records if r.kind == "say"], [
            (b"Lobby", b"Ann:\thi: a line with a colon, a\ttab and /msg Gryv\xebl"),
            (b"Second Room", b"Bob:\tin the front room"),
            (b"Lobby", b"Cy:\tback in the lobby")])
        errors = [r.text() for r in records if r.kind == "error"]
        self.assertEqual(len(errors), 3, errors)
        self.assertIn("unknown command", errors[0])
        self.assertIn("hang takes seconds", errors[1])
        self.assertIn("no such document", errors[2])
        self.assertEqual([(r.kind, r.caption) for r in records if r.kind in ("open", "close")],
                         [("open", b"Second Room"), ("close", b"Second Room")])

    def test_2_chatsend_program_against_the_running_host(self):
        start = self.host.sync()
        run = self.session.run_program(self.program, ["--gtest_filter=StandinRunning.*"], env=self.host.env(),
                                       timeout=120, log="e2e_chatsend-running")
        self.assertFalse(run.timed_out, run.tail())
        self.assertEqual(run.returncode, 0, run.tail())
        # The harness reads the same exact bytes from the transcript file.
        self.assertIn((b"Lobby", b"Me:\t" + WIRE_LINE), [(r.caption, r.data) for r in self.said(start)])
        self.assertTrue(self.host.running())

    def test_3_chatsend_with_the_host_stopped(self):
        self.assertEqual(self.host.quit(), 0)
        self.assertEqual(self.host.records()[-1].kind, "quit")
        run = self.session.run_program(self.program, ["--gtest_filter=StandinStopped.*:StandinProtocol.*"], timeout=60,
                                       log="e2e_chatsend-stopped")
        self.assertEqual(run.returncode, 0, run.tail())

    def test_4_bad_start_up_options_are_refused(self):
        exe = harness.build_dir() / "standin" / "gi-standin.exe"
        for args in (["--bogus"], ["--screen-name"], ["--screen-name", ""]):
            run = self.session.run_program(exe, args, timeout=30, log="standin-bad-options")
            self.assertEqual(run.returncode, 2, (args, run.tail()))
            self.assertIn("usage: gi-standin", run.output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
