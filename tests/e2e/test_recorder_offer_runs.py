#!/usr/bin/env python3
"""The way a crash was once reported, played many times under Wine: Idle Options > Chat recorder
Idle with the recorder's offer of an unsaved record. Each round the program is killed while the
recorder records (an unsaved record left behind), started again, the menu item chosen with the
keyboard (the focus awaited first, as every choice of the harness does), and the offer answered
Yes, No or closed with Esc, with lines said in the room while it is up in some rounds. After
each: the program still runs, the question counted the lines left, the log shows them after Yes
and not after No, and no crash report was written. GI_OFFER_ROUNDS sets the rounds (default 3; about 15 s each)."""
import os
import re
import signal
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
from test_program_boxes import Box  # noqa: E402

RECORDER_TITLE = "Chat recorder Idle"


class RecorderOfferRounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        gryvel_ui.start_welcomed(cls, "recorder-offer-rounds")
        cls.prefix = Path(cls.session.env["WINEPREFIX"])

    def report(self):
        return list((self.prefix / "drive_c" / "users").glob("*/AppData/Roaming/Gryvel Idle/crash report.txt"))

    def question(self, timeout: float = 20) -> Box:
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            run = self.session.run_program(harness.build_dir() / "tests" / "e2e" / "e2e_box.exe", [RECORDER_TITLE],
                                           timeout=30, log="e2e_box")
            box = Box(run.output)
            if run.returncode == 0 and sorted(box.buttons) == ["No", "Yes"]:
                return box
            time.sleep(0.3)
        self.fail("no question offered the unsaved record back")

    def record_and_kill(self, lines):
        """Records `lines` after the lines that show the recorder records, then kills the
        program; all the lines the record holds now."""
        ui, host = self.ui, self.host
        form8 = ui.window("Form8")
        start = host.sync()
        ui.click_control(form8, "SSCommand1")  # Start
        gryvel_ui.said_by(host, b"Zed:\t", start, 2, 30)
        shown = gryvel_ui.recorder_listening(ui, host)
        for who, said in lines:
            host.say(who, said)
        time.sleep(3)  # the scanner's look, and the lines on the disk
        os.killpg(ui.process.pid, signal.SIGKILL)
        ui.process.wait(10)
        return shown + list(lines)

    def test_the_offer_many_times(self):
        ui, host = self.ui, self.host
        rounds = int(os.environ.get("GI_OFFER_ROUNDS", "3"))
        for old in self.report():
            old.unlink()
        ui.choose("idle", RECORDER_TITLE)
        unsaved = self.record_and_kill([("Ann", "line 0 a"), ("Bob", "line 0 b")])
        answers = {"y": 0, "n": 0, "Escape": 0}
        for n in range(1, rounds + 1):
            with self.subTest(round=n):
                ui.start_to_welcome()
                ui.choose("idle", RECORDER_TITLE)
                box = self.question()
                text = " ".join(box.texts)
                counted = re.search(r"not saved: (\d+) lines? from", text)
                self.assertIsNotNone(counted, text)
                self.assertEqual(int(counted.group(1)), len(unsaved), text)
                if n % 3 == 0:  # the room talks while the question is up
                    host.say("Cy", "said while asked %d" % n)
                    time.sleep(1.5)
                answer = ("y", "n", "Escape")[n % 3]
                answers[answer] += 1
                question = next(w for w in ui._search("--name", "^" + RECORDER_TITLE + "$") if ui.form_name(w) != "Form8")
                ui._x("windowactivate", question)
                time.sleep(0.2)
                ui.key(answer)
                time.sleep(1)
                self.assertTrue(ui.running(), "the program ended after the answer %r" % answer)
                self.assertEqual(self.report(), [])
                log = [t for cls, t, _ in ui.peek("Form8") if cls.lower() == "edit"][0]
                said = gryvel_ui.log_entries(unsaved)
                if answer == "y":
                    self.assertIn(said, log)
                else:
                    self.assertNotIn(said, log)
                    unsaved = []
                unsaved += self.record_and_kill([("Ann", "line %d a" % n), ("Bob", "line %d b" % n)])
        print("rounds %d, answers %r, no crash" % (rounds, answers), flush=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
