#!/usr/bin/env python3
"""gryvel-idle.exe used with the keyboard, as a person who does not reach for the mouse: Regular
Scroll Idle is opened from the menu (a click pops the menu up, keys choose), then its two lines
are typed with Tab between them, Enter starts it, and both lines reach the stand-in's room.
Space on the focused button stops it; Shift+Tab goes back to the first line, whose text the
typing replaces, and Enter starts it again."""
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gryvel_ui  # noqa: E402
from room_lines import FONT  # noqa: E402



class ProgramKeyboard(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        gryvel_ui.start_welcomed(cls, "program-keyboard")

    def lines_after(self, start: int, count: int, timeout: float = 30):
        return gryvel_ui.wait_said(self.host, start, count, timeout)

    def start_caption(self) -> bytes:
        buttons = [text for cls, text, _ in self.ui.peek("Form5") if cls.lower() == "button"]
        self.assertTrue(buttons, "no buttons on the window")
        return buttons[0]  # Command1: the first button declared

    def test_regular_scroll_idle_typed_and_started_with_keys_only(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Regular Scroll Idle")
        form5 = ui.window("Form5")
        ui.wait_gone("Form1")
        time.sleep(0.5)
        # The first line's box has the keyboard from the start: no click anywhere from here on.
        ui.type_text("brb, getting coffee")
        ui.key("Tab")
        ui.type_text("back in 10")
        start = host.sync()
        ui.key("Return")
        lines = self.lines_after(start, 4)
        self.assertEqual(lines[2:], [FONT + b">brb, getting coffee", FONT + b">back in 10"])
        self.assertEqual(self.start_caption(), b"Stop")

        # On to the button, which shows it has the keyboard, and Space presses it.
        ui.key("Tab")
        time.sleep(0.3)
        ui.shot("form5-start-focused", form5)
        ui.key("space")
        deadline = time.monotonic() + 10
        while self.start_caption() != b"Start" and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.start_caption(), b"Start")

        # Back to the first line with Shift+Tab: Tab selected its text, so typing replaces it.
        ui.key("shift+Tab", "shift+Tab")
        ui.type_text("lunch")
        again = host.sync()
        ui.key("Return")
        lines = self.lines_after(again, 4)
        self.assertEqual(lines[2:], [FONT + b">lunch", FONT + b">back in 10"])
        # Enter in the line once more stops it.
        ui.key("Return")
        deadline = time.monotonic() + 10
        while self.start_caption() != b"Start" and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.start_caption(), b"Start")


if __name__ == "__main__":
    unittest.main(verbosity=2)
