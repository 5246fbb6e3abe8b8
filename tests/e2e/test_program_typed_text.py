#!/usr/bin/env python3
"""Nothing the person types is lost, against the stand-in with real key presses: a half line
typed into the room's input box is still there, caret at its end, after Regular Scroll Idle sent
its minute's lines into the same box (the person then finishes the line and sends it whole); and
the chat recorder's unsaved log outlives a kill of gryvel-idle.exe and is offered back, once,
when the recorder opens in the next run."""
import os
import signal
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402

RECORDER_TITLE = "Chat recorder Idle"


class TypedTextKept(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        gryvel_ui.start_welcomed(cls, "program-typed-text")

    def setUp(self):
        if not self.ui.running():
            self.skipTest("the program is not running")

    def click_room_input(self):
        """A person's click into the stand-in room's input box (found by e2e_peek)."""
        run = self.session.run_program(harness.build_dir() / "tests" / "e2e" / "e2e_peek.exe", ["roominput"],
                                       timeout=30, log="e2e_peek")
        self.assertEqual(run.returncode, 0, run.tail(5))
        _, left, top, right, bottom = run.output.split()[:5]
        x, y = (int(left) + int(right)) // 2, (int(top) + int(bottom)) // 2
        self.ui._x("mousemove", str(x), str(y))
        time.sleep(0.1)
        self.ui._x("click", "1")
        time.sleep(0.3)

    def test_1_a_half_line_survives_the_idlers_lines(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Regular Scroll Idle")
        form5 = ui.window("Form5")
        ui.type_into(form5, "Text1", "brb")
        start = host.sync()
        ui.click_control(form5, "Command1")
        gryvel_ui.said_by(host, b"Zed:\t", start, 4, 30)

        # Into the room now, and half a line typed before the minute's lines go out.
        self.click_room_input()
        ui.type_text("see you at si")
        tick = host.sync()
        sent = gryvel_ui.said_by(host, b"Zed:\t", tick, 2, 90)
        self.assertTrue(all(line.startswith(b"<font") for line in sent), sent)
        # The person types on where they were, and sends the line whole.
        ui.type_text("x")
        done = host.sync()
        ui.key("Return")
        mine = gryvel_ui.said_by(host, b"Zed:\t", done, 1, 20)
        self.assertEqual(mine, [b"see you at six"])
        ui.click_control(form5, "Command1")  # stop
        ui.click_control(form5, "SSCommand1")  # Exit(Back)
        ui.window("Form1")

    def test_2_an_unsaved_log_outlives_a_kill_and_is_offered_back(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Chat recorder Idle")
        form8 = ui.window("Form8")
        start = host.sync()
        ui.click_control(form8, "SSCommand1")
        gryvel_ui.said_by(host, b"Zed:\t", start, 2, 30)
        gryvel_ui.recorder_listening(ui, host)
        host.say("Ann", "keep this line")
        host.say("Bob", "and this one")
        time.sleep(3)  # the scanner's look, and the line on the disk

        os.killpg(self.ui.process.pid, signal.SIGKILL)
        self.ui.process.wait(10)

        ui.start_to_welcome()
        ui.choose("idle", "Chat recorder Idle")
        # The question box carries the recorder's title, as the recorder itself does.
        question = None
        deadline = time.time() + 20
        while time.time() < deadline and question is None:
            for window in ui._search("--name", "^" + RECORDER_TITLE + "$"):
                if ui.form_name(window) != "Form8":
                    question = window
            time.sleep(0.3)
        self.assertIsNotNone(question, "no question offered the unsaved log back")
        ui._x("windowactivate", question)
        time.sleep(0.2)
        ui.key("y")
        time.sleep(1)
        texts = [text for cls, text, _ in ui.peek("Form8") if cls.lower() == "edit"]
        self.assertTrue(texts, "no log box on the recorder")
        self.assertIn(b"\r\nAnn:\tkeep this line\r\nBob:\tand this one", texts[0])


if __name__ == "__main__":
    unittest.main(verbosity=2)
