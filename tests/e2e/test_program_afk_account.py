#!/usr/bin/env python3
"""The AFK machine's account of the time away survives a crash: gryvel-idle.exe is killed (its
Wine process, SIGKILL, as a crash ends it) right after a "/msg" line's confirmation reached the
room, then started again. The AFK window shows the message in its two lists and every row of the
account with the machine's local time (HH:MM), and the reason typed before the crash. Started
again, the same person writing twice within the reply period is answered once, the second window
left open, and both outcomes are rows of the account. Two program runs, about a minute."""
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
from room_lines import FONT, FOLLOW, CREDIT, afk_start, away_reply  # noqa: E402

REASON = "at the dentist"
MESSAGE = "/msg call me at 5"
CONFIRMATION = [CREDIT, FONT + b">" + FOLLOW + b"  Ann your message was added"]


def minutes_around(before: float, after: float):
    """The local HH:MM a row stamped between the two moments can show."""
    return {time.strftime("%H:%M", time.localtime(t)).encode() for t in (before, after)}


class ProgramAfkAccount(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        gryvel_ui.start_welcomed(cls, "program-afk-account")

    def mine(self, start: int, count: int, timeout: float = 20):
        return gryvel_ui.said_by(self.host, b"Zed:\t", start, count, timeout)

    def window(self):
        """Form3's lists and its text boxes in child order: reason, period, minutes, summary, account."""
        peeked = self.ui.peek("Form3")
        lists = [items for cls, _, items in peeked if cls.lower() == "listbox"]
        texts = [text for cls, text, _ in peeked if cls.lower() == "edit"]
        self.assertEqual((len(lists), len(texts)), (2, 5))
        return lists, texts

    def account_until(self, count: int, timeout: float = 20):
        deadline = time.monotonic() + timeout
        while True:
            rows = self.window()[1][4].split(b"\r\n")
            if len(rows) >= count or time.monotonic() >= deadline:
                return rows
            time.sleep(0.2)

    def test_the_account_outlives_a_crash_and_tells_the_answered_from_the_left_open(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Chat/IM AFK machine")
        form3 = ui.window("Form3")
        ui.type_into(form3, "Text1", REASON)
        ui.click_control(form3, "Check1")  # respond to IMs (kept at once)
        start = host.sync()
        t_start = time.time()
        ui.click_control(form3, "SSCommand1")
        self.assertEqual(self.mine(start, 3), afk_start("Zed"))
        start = host.sync()
        host.say("Ann", MESSAGE)
        self.assertEqual(self.mine(start, 2), CONFIRMATION)
        t_msg = time.time()

        # The crash: the program's whole process group, at once.
        os.killpg(ui.process.pid, signal.SIGKILL)
        ui.process.wait(10)
        print("killed %.2f s after the confirmation" % (time.time() - t_msg))

        ui.start_to_welcome()
        ui.choose("idle", "Chat/IM AFK machine")
        form3 = ui.window("Form3")
        lists, texts = self.window()
        self.assertEqual(lists, [[b"Ann"], [MESSAGE.encode()]])
        self.assertEqual(texts[:2], [REASON.encode(), b"10"])
        rows = texts[4].split(b"\r\n")
        self.assertEqual(len(rows), 2, rows)
        self.assertIn(rows[0][:5], minutes_around(t_start - 1, t_start + 5))
        self.assertEqual(rows[0][5:], b"  Started")
        self.assertIn(rows[1][:5], minutes_around(t_msg - 5, t_msg))
        self.assertEqual(rows[1][5:], b"  Message from Ann: " + MESSAGE.encode())
        ui.shot("form3-account-after-crash", form3)

        # Started again: Dee writes twice within the period; answered once, the second left open.
        start = host.sync()
        ui.click_control(form3, "SSCommand1")
        self.assertEqual(self.mine(start, 3), afk_start("Zed"))
        host.instant_message("Dee", "are you there?")
        reply = host.wait_for(lambda r: r.kind == "im-reply", 20, start)
        self.assertEqual(reply.data, away_reply(REASON))
        host.wait_for(lambda r: r.kind == "close" and r.caption == reply.caption, 20, start)
        t_answered = time.time()
        host.instant_message("Dee", "hello again")
        rows = self.account_until(5)
        time.sleep(5)  # a few reply ticks more: still one reply, one close
        self.assertEqual([r.kind for r in host.records()[start:] if r.kind in ("im-reply", "close")],
                         ["im-reply", "close"])
        rows = self.window()[1][4].split(b"\r\n")
        self.assertEqual([re.sub(rb"^\d\d:\d\d  ", b"", r) for r in rows[2:]],
                         [b"Started", b"Answered Dee: are you there?",
                          b"Not answered Dee: answered a short while ago already"])
        self.assertIn(rows[3][:5], minutes_around(t_answered - 10, t_answered))
        self.assertIn(rows[4][:5], minutes_around(t_answered, time.time()))
        ui.shot("form3-account-left-open", form3)


if __name__ == "__main__":
    unittest.main(verbosity=2)
