#!/usr/bin/env python3
"""The AFK machine of gryvel-idle.exe starting by itself: "Start by itself when I am away for 1
minutes" ticked, a minute without input starts it (its three lines in the room), it collects a
"/msg" line and answers an instant message as it does when started by hand (its own clicks on the
host are no input), and the first key pressed afterwards stops it (its Off line) and the window
shows what happened meanwhile. Under Wine the last input moves only with input that reaches one of
its windows, so the key is pressed into the program's window; bringing that window forward alone
is no input. One program run, about two minutes."""
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
from gryvel_ui import said  # noqa: E402
from room_lines import FONT, FOLLOW, CREDIT, away_reply, afk_start, AFK_OFF  # noqa: E402

START_LINES = afk_start("Zed")
OFF_LINE = AFK_OFF
REASON = "gone fishing"
AWAY_REPLY = away_reply(REASON)


class ProgramAfkAway(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        gryvel_ui.start_welcomed(cls, "program-afk-away")

    def mine(self, start: int):
        return [r.data.partition(b"\t")[2] for r in self.host.records()[start:]
                if r.kind == "say" and r.data.startswith(b"Zed:\t")]

    def wait_mine(self, start: int, count: int, timeout: float):
        deadline = time.monotonic() + timeout
        while len(self.mine(start)) < count and time.monotonic() < deadline:
            time.sleep(0.1)
        return self.mine(start)

    def all_texts(self):
        """The window's text boxes, in child order: the reason, the period, the minutes, the
        summary, the account of the time away."""
        return [text for cls, text, _ in self.ui.peek("Form3") if cls.lower() == "edit"]

    def texts(self):
        return self.all_texts()[:4]

    def test_away_a_minute_starts_it_and_a_key_stops_it_with_the_summary(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Chat/IM AFK machine")
        form3 = ui.window("Form3")
        ui.type_into(form3, "Text1", REASON)
        ui.click_control(form3, "Check1")  # respond to IMs
        ui.type_into(form3, "Text2", "1")
        start = host.sync()
        ui.click_control(form3, "Check2")
        ticked = time.monotonic()
        self.assertEqual(self.texts(), [REASON.encode(), b"10", b"1", b""])
        ui.shot("form3-away-ticked", form3)

        # No input from here on: the machine starts by itself once the minute is up.
        lines = self.wait_mine(start, 3, 120)
        waited = time.monotonic() - ticked
        print("started by itself %.1f s after the last click" % waited)
        self.assertEqual(lines, START_LINES)
        self.assertGreaterEqual(waited, 55, "started before the minute was up")
        self.assertLess(waited, 100)
        self.assertEqual(self.texts()[2:], [b"1", b"Started by itself after 1 minute away"])

        # It runs as a machine started by hand does, and its own work is no input.
        start = host.sync()
        host.say("Ann", "/msg call me when you are back")
        self.assertEqual(self.wait_mine(start, 2, 20), [CREDIT, FONT + b">" + FOLLOW + b"  Ann your message was added"])
        host.instant_message("Dee", "are you there?")
        opened = host.wait_for(lambda r: r.kind == "open" and r.data == b"im", 10, start)
        reply = host.wait_for(lambda r: r.kind == "im-reply", 20, start)
        self.assertEqual((reply.caption, reply.data), (opened.caption, AWAY_REPLY))
        host.wait_for(lambda r: r.kind == "close" and r.caption == opened.caption, 20, start)
        # The window brought forward is no key press: still running a few looks later.
        ui.session.xdotool("windowactivate", form3)
        time.sleep(6)
        self.assertNotIn(OFF_LINE, self.mine(start))

        # Back: a key pressed into the program's window stops it, once.
        start = host.sync()
        pressed = time.monotonic()
        ui.key("shift")
        self.assertEqual(self.wait_mine(start, 1, 20), [OFF_LINE])
        print("stopped %.1f s after the key" % (time.monotonic() - pressed))
        self.assertEqual(ui.find("Form3"), form3)
        deadline = time.monotonic() + 10
        while self.texts()[3:] != [b"Away: 1 message, 1 IM answered, 0 lines named you"] and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(self.texts(), [REASON.encode(), b"10", b"1", b"Away: 1 message, 1 IM answered, 0 lines named you"])
        ui.shot("form3-away-summary", form3)
        account = [row[7:] for row in self.all_texts()[4].split(b"\r\n")]
        self.assertEqual(account, [b"Started by itself after 1 minute away", b"Message from Ann: /msg call me when you are back",
                                   b"Answered Dee: are you there?", b"Stopped"])
        time.sleep(5)
        self.assertEqual(self.mine(start), [OFF_LINE])
        # The tick and the minutes are kept in the user's own settings, the handle in win.ini.
        prefix = Path(ui.session.env["WINEPREFIX"])
        settings = list((prefix / "drive_c" / "users").glob("*/AppData/Roaming/Gryvel Idle/settings.ini"))
        self.assertEqual(len(settings), 1, settings)
        # The reason and Respond to IMs were kept at the tick of Respond to IMs, before the away keys.
        self.assertIn(b"[afk]\r\nreason=" + REASON.encode() + b"\r\nrespond=1\r\nreplyperiod=10\r\n"
                      b"awaystart=1\r\nawayminutes=1\r\n", settings[0].read_bytes())
        win_ini = (prefix / "drive_c" / "windows" / "win.ini").read_bytes().lower()
        self.assertNotIn(b"awaystart", win_ini)
        self.assertEqual(gryvel_ui.profile_handle(prefix), b"Zed")


if __name__ == "__main__":
    unittest.main(verbosity=2)
