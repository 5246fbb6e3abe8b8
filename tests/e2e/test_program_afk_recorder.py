#!/usr/bin/env python3
"""The AFK machine and the chat recorder of gryvel-idle.exe against the stand-in, used with clicks
and keys: "/msg" lines collected into the two lists with their confirmation lines, instant
messages answered with the away reply and closed (one arriving during the reply pause answered
by a later tick, an incoming away reply left open unanswered); the recorder's log of what others say, saved to
a file and copied to the real clipboard. One program run; the window contents (lists, log) are
read back as exact bytes by tests/e2e/WindowPeek.cpp."""
import os
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
from gryvel_ui import said  # noqa: E402
from room_lines import FONT, HEAD, FOLLOW, CREDIT, away_reply  # noqa: E402

REASON = "lunch, back at 2"
AWAY_REPLY = away_reply(REASON)


class ProgramAfkAndRecorder(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        gryvel_ui.start_welcomed(cls, "program-afk-recorder")

    def setUp(self):
        if not self.ui.running():
            self.skipTest("the program is not running")

    def mine(self, start: int, count: int, timeout: float = 20):
        """Waits for `count` lines said by the user (the program) at record `start` or later."""
        return gryvel_ui.said_by(self.host, b"Zed:\t", start, count, timeout)

    def lists(self):
        boxes = [items for cls, _, items in self.ui.peek("Form3") if cls.lower() == "listbox"]
        self.assertEqual(len(boxes), 2)
        return boxes

    def test_1_afk_start_and_msg_collection(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Chat/IM AFK machine")
        form3 = ui.window("Form3")
        ui.type_into(form3, "Text1", REASON)
        start = host.sync()
        ui.click_control(form3, "SSCommand1")
        self.assertEqual(self.mine(start, 3), [
            FONT + b">" + HEAD + b"  Gryv\xebl AFK Machine",
            FONT + b">" + FOLLOW + b" Zed is AFK because",
            FONT + b">Type /msg and a short message to leave Zed a message"])
        start = host.sync()
        host.say("Ann", "/msg call me when you are back")
        host.say("Bob", "hello /msg not for you")
        host.say("Cy", "/MSG Capitals Kept")
        # A styled line is read as the room shows it: its visible text starts with "/msg".
        host.say("Eve", '<font face="Comic Sans MS"><b>/msg</b> lunch at &lt;1&gt;?</font>')
        self.assertEqual(self.mine(start, 6), [CREDIT, FONT + b">" + FOLLOW + b"  Ann your message was added",
                                               CREDIT, FONT + b">" + FOLLOW + b"  Cy your message was added",
                                               CREDIT, FONT + b">" + FOLLOW + b"  Eve your message was added"])
        self.assertEqual(self.lists(), [[b"Ann", b"Cy", b"Eve"],
                                        [b"/msg call me when you are back", b"/MSG Capitals Kept", b"/msg lunch at <1>?"]])

    def test_2_an_open_im_is_answered_once_respond_is_ticked(self):
        ui, host = self.ui, self.host
        form3 = ui.window("Form3")
        start = host.sync()
        host.instant_message("Dee", "are you there?")
        opened = host.wait_for(lambda r: r.kind == "open" and r.data == b"im", 10, start)
        time.sleep(1.5)
        # Not answering yet: "Respond to IMs" is unticked.
        self.assertEqual([r for r in host.records()[start:] if r.kind == "im-reply"], [])
        ui.click_control(form3, "Check1")
        reply = host.wait_for(lambda r: r.kind == "im-reply", 15, start)
        self.assertEqual((reply.caption, reply.data), (opened.caption, AWAY_REPLY))
        closed = host.wait_for(lambda r: r.kind == "close" and r.caption == opened.caption, 15, start)
        self.assertGreaterEqual(closed.time - reply.time, 2.5, "closed before the pause after the reply")
        time.sleep(0.5)
        end = host.sync()
        self.assertEqual(len([r for r in host.records()[start:end] if r.kind == "im-reply"]), 1)
        # No room line about it.
        self.assertEqual(said(host.records(), start), [])
        ui.shot("form3-answered", form3)

    def test_2b_an_im_arriving_while_answering_is_answered(self):
        # The usual way: "Respond to IMs" is on and a message comes in. The host creates the
        # conversation window before its reply box and send icon; the reply must wait for them
        # instead of going nowhere and the window being closed unanswered.
        host = self.host
        start = host.sync()
        host.instant_message("Eve", "ping")
        opened = host.wait_for(lambda r: r.kind == "open" and r.data == b"im", 10, start)
        host.wait_for(lambda r: r.kind == "close" and r.caption == opened.caption, 20, start)
        end = host.sync()
        replies = [(r.caption, r.data) for r in host.records()[start:end] if r.kind == "im-reply"]
        self.assertEqual(replies, [(opened.caption, AWAY_REPLY)])

    def test_2c_a_message_arriving_during_the_pause_is_answered_by_a_later_tick(self):
        # The window closed after the pause is the one answered, not the newcomer in front of
        # it; the newcomer gets its own reply and its own close, and nobody is answered twice.
        host = self.host
        start = host.sync()
        host.instant_message("Fay", "first one")
        first = host.wait_for(lambda r: r.kind == "open" and r.caption.endswith(b"From: Fay"), 10, start)
        host.wait_for(lambda r: r.kind == "im-reply" and r.caption == first.caption, 15, start)
        host.instant_message("Gil", "second one")
        second = host.wait_for(lambda r: r.kind == "open" and r.caption.endswith(b"From: Gil"), 10, start)
        host.wait_for(lambda r: r.kind == "close" and r.caption == second.caption, 20, start)
        time.sleep(1)
        end = host.sync()
        events = [(r.kind, r.caption) for r in host.records()[start:end]
                  if r.kind in ("open", "im-reply", "close") and r.caption in (first.caption, second.caption)]
        self.assertEqual(events, [("open", first.caption), ("im-reply", first.caption), ("open", second.caption),
                                  ("close", first.caption), ("im-reply", second.caption), ("close", second.caption)])
        records = host.records()[start:end]
        when = {(r.kind, r.caption): r.time for r in records}
        self.assertGreaterEqual(when[("close", first.caption)] - when[("im-reply", first.caption)], 2.5)
        self.assertGreaterEqual(when[("close", second.caption)] - when[("im-reply", second.caption)], 2.5)
        self.assertEqual([r.data for r in records if r.kind == "im-reply"], [AWAY_REPLY, AWAY_REPLY])

    def test_2d_an_automatic_away_reply_is_left_open_unanswered(self):
        ui, host = self.ui, self.host
        start = host.sync()
        host.instant_message("Hal", "This is an Automated Message, I am currently away from the keyboard. Reason: gone")
        away = host.wait_for(lambda r: r.kind == "open" and r.caption.endswith(b"From: Hal"), 10, start)
        time.sleep(2)
        # A conversation after it is answered and closed; the away reply, brought to the front
        # again, is still passed over.
        host.instant_message("Ivy", "hello?")
        other = host.wait_for(lambda r: r.kind == "open" and r.caption.endswith(b"From: Ivy"), 10, start)
        host.wait_for(lambda r: r.kind == "close" and r.caption == other.caption, 20, start)
        host.front(away.caption.decode("ascii"))
        time.sleep(4)
        end = host.sync()
        records = host.records()[start:end]
        self.assertEqual([r.caption for r in records if r.kind == "im-reply"], [other.caption])
        self.assertEqual([r.caption for r in records if r.kind == "close"], [other.caption])
        ui.shot("form3-away-reply-left-open")
        host.close(away.caption.decode("ascii"))
        host.wait_for(lambda r: r.kind == "close" and r.caption == away.caption, 10, end)

    def test_3_recorder_logs_saves_and_copies(self):
        ui, host = self.ui, self.host
        ui.click_control(ui.window("Form3"), "SSCommand2")  # Exit (back)
        ui.choose("idle", "Chat recorder Idle")
        form8 = ui.window("Form8")
        start = host.sync()
        ui.click_control(form8, "SSCommand1")
        self.assertEqual(self.mine(start, 2), [CREDIT, FONT + b">" + FOLLOW + b"  Chat Recorder Idler Started"])
        probes = gryvel_ui.recorder_listening(ui, host)
        host.say("Ann", "hello all")
        host.say("Fay", "a tab\there: and \u00eb")
        # A styled line reaches the recorder as the room shows it: the visible text alone.
        host.say("Gus", '<font face="Comic Sans MS"><b>brb</b> &amp; <A HREF=http://x>my page</A></font>')
        expected = gryvel_ui.log_entries(probes) + b"\r\nAnn:\thello all\r\nFay:\ta tab\there: and \xeb\r\nGus:\tbrb & my page"
        deadline = time.monotonic() + 15
        while True:
            log = next(text for cls, text, _ in ui.peek("Form8") if cls.lower() == "edit")
            if log == expected or time.monotonic() >= deadline:
                break
            time.sleep(0.3)
        self.assertEqual(log, expected)
        ui.shot("form8-recording", form8)

        saved = self.session.artifacts / "chat-log.txt"
        saved.write_bytes(b"an older file, replaced whole")
        ui.click_control(form8, "SSCommand2")
        ui.answer_input_box("File Save", harness.windows_path(saved))
        deadline = time.monotonic() + 10
        while saved.read_bytes() != expected + b"\r\n" and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(saved.read_bytes(), expected + b"\r\n")

        ui.click_control(form8, "SSCommand3")
        deadline = time.monotonic() + 10
        while ui.clipboard() != expected and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(ui.clipboard(), expected)

    def test_4_exit(self):
        ui = self.ui
        form8 = ui.window("Form8")
        ui.click_control(form8, "SSCommand5")  # Exit(Back)
        ui.choose("misc", "Exit")
        self.assertEqual(ui.wait_ended(30), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
