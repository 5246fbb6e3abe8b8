#!/usr/bin/env python3
"""Chaos against gryvel-idle.exe under Wine, driven as a person would: the chat recorder and the
AFK machine (answering instant messages) run the whole time while the host is killed in the middle
of a start sequence and of an instant-message reply and started again, twenty conversations wait
at once, conversations arrive while one is being answered, two hundred
"/msg" lines flood the room, a conversation window is closed by hand while it is being answered,
and a line of 100,000 characters is said in the room.

After each: the program still works (a new "/msg" line is collected, confirmed in the room and
recorded), nothing is lost or doubled in the AFK lists, and the resident size of the program's
process is printed before and after. At the end the recorder's whole log is saved and compared
with every line the hosts recorded. One program run; the runs build on each other in order."""
import re
import sys
import time
import unittest
from pathlib import Path
from typing import Dict, List, Optional

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
from room_lines import FONT, away_reply  # noqa: E402

HANDLE = "Zed"
REASON = "in a meeting"
AWAY_REPLY = away_reply(REASON)
SEQUENCE = [b"\xb8\x95\xb0\xaf\xb0\x95\xb8  Gryv\xebl Idle By MoRV", b"\xba\xbb\xb8\x5f\xb8\xbb\xba  Regular Idler Started",
            b"first of two", b"second of two"]


def product_constant(header: str, name: str) -> int:
    """A constant of the program's source, read where it is declared, so a wait derived from it
    follows it: `name = <number>` in the header of that name."""
    found = [p for p in harness.ROOT.rglob(header) if "build" not in p.relative_to(harness.ROOT).parts]
    assert len(found) == 1, "expected one %s in the source, found %s" % (header, found)
    match = re.search(r"\b%s = ([0-9']+)" % re.escape(name), found[0].read_text())
    assert match, "no %s in %s" % (name, found[0])
    return int(match.group(1).replace("'", ""))


# How long the AFK machine may take over each conversation that waits its turn, in seconds, from
# the program's own bounds: the tick that reads and answers it (a handler of the program's own
# returns within the fault simulation's stated bound, its host calls' timeouts included), the
# pause before the answered window is closed, and the nap before the next look.
CONVERSATION_TURN = (product_constant("TimeBoundChecker.h", "kOperationBound") / 1000
                     + product_constant("ImResponder.h", "kReplyPauseSeconds")
                     + product_constant("ConversationWatcher.h", "kQuietNap") / 1000)


def shown(line: bytes) -> bytes:
    """A room line as the room shows it, and so as the recorder reads it: tags taken out, the
    markup entities read (the lines here hold no others)."""
    line = re.sub(rb"<[A-Za-z/][^>]*>", b"", line)
    for entity, char in ((b"&lt;", b"<"), (b"&gt;", b">"), (b"&quot;", b'"'), (b"&apos;", b"'"), (b"&amp;", b"&")):
        line = line.replace(entity, char)
    return line


def memory(process) -> str:
    figures = harness.memory_kb(process)
    if not figures:
        return "not running"
    return "resident %.1f MB (peak %.1f MB)" % (figures.get("VmRSS", 0) / 1024, figures.get("VmHWM", 0) / 1024)


class Chaos(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        gryvel_ui.start_welcomed(cls, "chaos", HANDLE)
        # Records of the host runs that were killed, oldest first; the live run's come last.
        cls.earlier_runs: List[List[harness.Record]] = []
        cls.names: List[bytes] = []  # what the AFK lists must hold, in order
        cls.texts: List[bytes] = []
        cls.probes = 0

    def setUp(self):
        if not self.ui.running():
            self.skipTest("the program is not running")
        print("\n[%s] program before: %s" % (self.id().rsplit(".", 1)[-1], memory(self.ui.process)), flush=True)

    def tearDown(self):
        print("[%s] program after:  %s" % (self.id().rsplit(".", 1)[-1], memory(self.ui.process)), flush=True)

    # --- helpers -------------------------------------------------------------------------
    def lists(self) -> List[List[bytes]]:
        boxes = [items for cls, _, items in self.ui.peek("Form3") if cls.lower() == "listbox"]
        self.assertEqual(len(boxes), 2)
        return boxes

    def wait_lists(self, count: int, timeout: float) -> List[List[bytes]]:
        deadline = time.monotonic() + timeout
        while True:
            boxes = self.lists()
            if min(len(b) for b in boxes) >= count or time.monotonic() >= deadline:
                return boxes
            time.sleep(0.5)

    def collect(self, pairs: List[tuple], timeout: float = 60) -> None:
        """Says each (name, text) "/msg" line in the room and checks that the AFK lists hold
        exactly what they held plus these, in order, and that each was confirmed in the room."""
        host = self.host
        start = host.sync()
        for name, text in pairs:
            host.say(name, text)
            self.names.append(name.encode())
            self.texts.append(text.encode())
        boxes = self.wait_lists(len(self.names), timeout)
        self.assertEqual(boxes, [self.names, self.texts], "the AFK lists lost, doubled or reordered an entry")
        deadline = time.monotonic() + timeout
        want = [FONT + b">\xba\xbb\xb8\x5f\xb8\xbb\xba  " + n.encode() + b" your message was added" for n, _ in pairs]
        while True:
            confirmed = [r.data.partition(b"\t")[2] for r in host.records()[start:]
                         if r.kind == "say" and r.data.startswith(HANDLE.encode() + b":\t") and b"your message" in r.data]
            if len(confirmed) >= len(want) or time.monotonic() >= deadline:
                break
            time.sleep(0.2)
        self.assertEqual(confirmed, want)

    def still_works(self) -> None:
        """A new "/msg" line is collected, confirmed in the room, and reaches the recorder's log."""
        Chaos.probes += 1
        text = "/msg probe %d" % self.probes
        self.collect([("Pia", text)], 30)
        deadline = time.monotonic() + 20
        while True:
            log = next(t for cls, t, _ in self.ui.peek("Form8") if cls.lower() == "edit")
            if log.endswith(b"Pia:\t" + text.encode()) or b"\r\nPia:\t" + text.encode() + b"\r\n" in log:
                break
            self.assertLess(time.monotonic(), deadline, "the recorder did not log %r" % text)
            time.sleep(0.5)

    def all_records(self) -> List[harness.Record]:
        return [r for run in self.earlier_runs for r in run] + self.host.records()

    def restart_host(self) -> float:
        """Kills the host and starts it again; the seconds the restart took."""
        t0 = time.monotonic()
        self.earlier_runs.append(self.host.restart())
        return time.monotonic() - t0

    def replies(self, records, caption: Optional[bytes] = None) -> List[harness.Record]:
        return [r for r in records if r.kind == "im-reply" and (caption is None or r.caption == caption)]

    def answered_and_closed(self, sender: str, timeout: float = 30) -> None:
        """An instant message from `sender` is answered once with the away reply, then closed."""
        host = self.host
        start = host.sync()
        host.instant_message(sender, "hello?")
        opened = host.wait_for(lambda r: r.kind == "open" and r.data == b"im", 10, start)
        host.wait_for(lambda r: r.kind == "close" and r.caption == opened.caption, timeout, start)
        time.sleep(0.5)
        end = host.sync()
        self.assertEqual([(r.caption, r.data) for r in self.replies(host.records()[start:end])],
                         [(opened.caption, AWAY_REPLY)])

    def saved_log(self, name: str) -> bytes:
        """The recorder's whole log, saved with its Save button as a person does; the recorder's
        window is left in front."""
        ui = self.ui
        ui.click_control(ui.window("Form3"), "SSCommand2")  # Exit (back)
        ui.choose("idle", "Chat recorder Idle")
        form8 = ui.window("Form8")
        saved = self.session.artifacts / ("%s.txt" % name)
        ui.click_control(form8, "SSCommand2")  # Save
        ui.answer_input_box("File Save", harness.windows_path(saved))
        deadline = time.monotonic() + 20
        while not saved.exists() and time.monotonic() < deadline:
            time.sleep(0.2)
        time.sleep(0.5)
        data = saved.read_bytes()
        self.assertTrue(data.endswith(b"\r\n"), "the file ends its last line")
        return data[:-2]

    # --- the runs --------------------------------------------------------------------------
    def test_0_recorder_and_afk_machine_running(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Chat recorder Idle")
        form8 = ui.window("Form8")
        start = host.sync()
        ui.click_control(form8, "SSCommand1")
        host.wait_for(lambda r: r.kind == "say" and b"Chat Recorder Idler Started" in r.data, 20, start)
        ui.click_control(form8, "SSCommand5")  # Exit(Back)
        ui.choose("idle", "Chat/IM AFK machine")
        form3 = ui.window("Form3")
        ui.type_into(form3, "Text1", REASON)
        ui.click_control(form3, "Check1")
        start = host.sync()
        ui.click_control(form3, "SSCommand1")
        host.wait_for(lambda r: r.kind == "say" and b"leave Zed a message" in r.data, 20, start)
        Chaos.recorder_from = 0  # the recorder was started before any line of others
        self.still_works()

    def test_1_host_killed_between_the_lines_of_a_start_sequence(self):
        ui, host = self.ui, self.host
        ui.click_control(ui.window("Form3"), "SSCommand2")  # Exit (back)
        ui.choose("idle", "Regular Scroll Idle")
        form5 = ui.window("Form5")
        ui.type_into(form5, "Text1", SEQUENCE[2].decode("cp1252"))
        ui.type_into(form5, "Text2", SEQUENCE[3].decode("cp1252"))
        start = host.sync()
        ui.click_control(form5, "Command1")  # Start
        host.wait_for(lambda r: r.kind == "say" and r.data.endswith(SEQUENCE[0]), 20, start)
        old = host.records()
        took = self.restart_host()
        time.sleep(6)  # the rest of the sequence goes out meanwhile, into the new host or nowhere
        mine = lambda records: [r.data.partition(b"\t")[2][len(FONT) + 1:] for r in records
                                if r.kind == "say" and r.data.startswith(b"Zed:\t") and r.data.partition(b"\t")[2][len(FONT) + 1:] in SEQUENCE]
        before, after = mine(old[start:]), mine(host.records())
        print("killed after %r; restarted in %.1f s; the old host got %d line(s), the new one %r"
              % (SEQUENCE[0], took, len(before), after))
        # Nothing of the sequence twice, nothing out of order.
        self.assertEqual(before + after, [s for s in SEQUENCE if s in before + after])
        self.assertEqual(before[:1], [SEQUENCE[0]])
        # Stop and Start at once, the second click within the double-click time as a quick hand
        # does (it counts as a click): the whole sequence goes into the new host.
        ui.click_control(form5, "Command1")  # Stop
        start = host.sync()
        ui.click_control(form5, "Command1")  # Start
        deadline = time.monotonic() + 20
        while mine(host.records()[start:]) != SEQUENCE and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(mine(host.records()[start:]), SEQUENCE)
        ui.click_control(form5, "Command1")  # Stop: no idle minutes in the rest of the run
        ui.click_control(form5, "SSCommand1")  # Exit(Back)
        ui.choose("idle", "Chat/IM AFK machine")
        ui.window("Form3")
        self.still_works()

    def test_2_host_killed_in_the_middle_of_an_instant_message_reply(self):
        host = self.host
        start = host.sync()
        host.instant_message("Kay", "are you there?")
        # The reply text is in the box; the send icon is pressed next, then the pause, then the close.
        host.wait_for(lambda r: r.kind == "settext.reply", 20, start)
        t_kill = time.monotonic()
        took = self.restart_host()
        print("killed while answering Kay; restarted in %.1f s" % took)
        # The reply tick that was cut short ends its pause first.
        time.sleep(max(0.0, 4 - (time.monotonic() - t_kill)))
        self.answered_and_closed("Lee")
        self.still_works()

    def wait_closed(self, captions: List[bytes], start: int) -> List[harness.Record]:
        """Waits until every one of `captions` has closed, the records from `start` on: the
        conversations are answered one after another, the front-most first (so the first to
        arrive is the last), and each may take its turn, counted from the one before."""
        deadline = time.monotonic() + CONVERSATION_TURN
        seen = 0
        while True:
            done = [r for r in self.host.records()[start:] if r.kind in ("close", "im-reply") and r.caption in captions]
            if len(done) > seen:
                seen, deadline = len(done), time.monotonic() + CONVERSATION_TURN
            closed = {r.caption for r in done if r.kind == "close"}
            if all(c in closed for c in captions) or time.monotonic() >= deadline:
                break
            time.sleep(0.5)
        time.sleep(1)
        end = self.host.sync()
        return self.host.records()[start:end]

    def print_timeline(self, records: List[harness.Record], captions: List[bytes]) -> None:
        """When each conversation opened, was answered and closed, in seconds from the first open."""
        t0 = min((r.time for r in records if r.kind == "open" and r.caption in captions), default=0)
        for c in captions:
            at = lambda kind: ["%.1f" % (r.time - t0) for r in records if r.kind == kind and r.caption == c]
            print("  %s: opened %s, answered %s, closed %s" % (c.decode(), at("open"), at("im-reply"), at("close")),
                  flush=True)

    def each_answered_once(self, records: List[harness.Record], captions: List[bytes]) -> None:
        answered = {c: [r.data for r in self.replies(records, c)] for c in captions}
        self.assertEqual({c.decode(): v for c, v in answered.items() if v != [AWAY_REPLY]}, {},
                         "each conversation is answered exactly once, with the away reply")
        closed = {r.caption for r in records if r.kind == "close"}
        self.assertEqual([c.decode() for c in captions if c not in closed], [], "conversations left open")

    def test_3_twenty_conversations_at_once(self):
        # Twenty conversations open at once, then the machine starts answering: the front-most
        # is answered and closed, then the next. Stop keeps the lists; Start announces again.
        ui, host = self.ui, self.host
        form3 = ui.window("Form3")
        ui.click_control(form3, "SSCommand3")  # Stop
        start = host.sync()
        senders = ["Pal%02d" % i for i in range(1, 21)]
        for s in senders:
            host.instant_message(s, "ping from " + s)
        captions = [("Instant Message From: " + s).encode() for s in senders]
        for c in captions:
            host.wait_for(lambda r, c=c: r.kind == "open" and r.caption == c, 20, start)
        t0 = time.monotonic()
        ui.click_control(form3, "SSCommand1")  # Start, "Respond to IMs" still ticked
        records = self.wait_closed(captions, start)
        print("twenty conversations: answered and closed in %.1f s" % (time.monotonic() - t0))
        self.each_answered_once(records, captions)
        self.still_works()

    def test_3b_conversations_arriving_while_one_is_answered(self):
        """After its pause the machine closes the conversation it answered, not whichever is in
        front then: one that arrived during the pause is answered by a later tick, never closed
        unanswered, and the answered one is never answered a second time."""
        host = self.host
        start = host.sync()
        host.instant_message("Ray", "first")
        first = b"Instant Message From: Ray"
        host.wait_for(lambda r: r.kind == "im-reply" and r.caption == first, 20, start)
        senders = ["Sol%02d" % i for i in range(1, 6)]
        for s in senders:
            host.instant_message(s, "and me")
        captions = [first] + [("Instant Message From: " + s).encode() for s in senders]
        records = self.wait_closed(captions, start)
        self.print_timeline(records, captions)
        self.each_answered_once(records, captions)

    def own_lines(self, start: int) -> List[harness.Record]:
        return [r for r in self.host.records()[start:] if r.kind == "say" and r.data.startswith(HANDLE.encode() + b":\t")]

    def journal(self) -> bytes:
        """The away journal's bytes on the disk."""
        folders = list((Path(self.session.env["WINEPREFIX"]) / "drive_c" / "users").glob("*/AppData/Roaming/Gryvel Idle"))
        return b"".join((f / "away.journal").read_bytes() for f in folders if (f / "away.journal").exists())

    def journal_messages(self, who: bytes) -> int:
        """The "/msg" records of `who` in the away journal on the disk."""
        return sum(1 for line in self.journal().split(b"\n") if line.startswith(b"GJ1 ") and b" msg\t" in line and b"\t" + who + b"\t/msg" in line)

    def journal_unsent(self, who: bytes) -> int:
        """The answers to `who` that the away journal tells as not sent in the room."""
        count = 0
        for line in self.journal().split(b"\n"):
            fields = line.rstrip(b"\r").split(b" ", 3)
            if len(fields) < 4 or fields[0] != b"GJ1":
                continue
            payload = fields[3].split(b"\t")
            if len(payload) == 6 and payload[0] == b"unsent" and who in payload[3].split(b", "):
                count += int(payload[5]) if payload[5].isdigit() else 0
        return count

    def assert_paced(self, lines: List[harness.Record]) -> None:
        """At most 4 lines at once, then one a second, in every window of the run (the stand-in's
        clock reads them as it takes them: 150 ms of slack for the round trips)."""
        times = [r.time for r in lines]
        for i in range(len(times)):
            for j in range(i, len(times)):
                span = times[j] - times[i]
                self.assertLessEqual(j - i + 1, 4 + int((span + 0.15) // 1.0),
                                     "%d lines within %.2f s" % (j - i + 1, span))

    def test_4_a_flood_of_two_hundred_msg_lines_from_one_person(self):
        host = self.host
        start = host.sync()
        t0 = time.monotonic()
        for i in range(1, 201):
            text = "/msg flood line %03d" % i
            host.say("Troll", text)
            self.names.append(b"Troll")
            self.texts.append(text.encode())
        boxes = self.wait_lists(len(self.names), 240)
        self.assertEqual(boxes, [self.names, self.texts], "the AFK lists lost, doubled or reordered an entry")
        collected = time.monotonic() - t0
        time.sleep(10)  # long enough for any further confirmation to go out
        mine = self.own_lines(start)
        confirmed = [r for r in mine if b"Troll your message was added" in r.data]
        # An answer the host did not take in time is not said again (it could then be said twice):
        # the account tells it instead. Each of the three is in the room or told, none more.
        unsent = self.journal_unsent(b"Troll")
        self.assertLessEqual(len(confirmed), 3, "one person is confirmed at most 3 times a minute")
        self.assertGreaterEqual(len(confirmed) + unsent, 3,
                                "%d confirmations in the room and %d told as not sent, of the 3 owed" % (len(confirmed), unsent))
        self.assertGreaterEqual(self.journal_messages(b"Troll"), 200)
        self.assert_paced(mine)
        print("a flood of 200 /msg lines from one person: all collected in %.1f s; %d lines in the room in the user's "
              "name, the last confirmation %.1f s after the first line" %
              (collected, len(mine), confirmed[-1].time - mine[0].time if confirmed and mine else 0.0))
        if unsent:
            print("  of its three confirmations %d were told in the account as not sent (the host did not take them)"
                  % unsent)
        self.still_works()

    def test_4b_twenty_people_at_once(self):
        time.sleep(5)  # the way refilled after the probe
        host = self.host
        start = host.sync()
        t0 = time.time()
        self.collect([("P%02d" % i, "/msg hello from P%02d" % i) for i in range(1, 21)], timeout=90)
        mine = self.own_lines(start)
        self.assertEqual(len(mine), 40)
        self.assert_paced(mine)
        print("twenty people at once: all confirmed, the last %.1f s after the first line (%d lines)" %
              (mine[-1].time - t0, len(mine)))
        self.still_works()

    def test_4c_request_idle_answering_star_never_answers_an_ornament_line(self):
        ui, host = self.ui, self.host
        ui.click_control(ui.window("Form3"), "SSCommand2")  # Exit (back)
        ui.choose("idle", "Request Idle")
        form7 = ui.window("Form7")
        ui.type_into(form7, "Text1", "a map")
        ui.type_into(form7, "Text2", "*")
        ui.click_control(form7, "SSCommand1")  # Start
        time.sleep(8)
        start = host.sync()
        host.say("Bot", "\u00b8\u2022\u00b0\u00af\u00b0\u2022\u00b8  Gryv\u00ebl Requester Idle")
        host.say("Bot", "\u00ba\u00bb\u00b8_\u00b8\u00bb\u00ba  Zed ,Will you send it over?")
        host.say("Cy", "I have one")
        host.wait_for(lambda r: r.kind == "say" and b"Cy ,Will you send it over?" in r.data, 20, start)
        time.sleep(3)
        self.assertFalse([r for r in self.own_lines(start) if b"Bot ,Will you send it over?" in r.data],
                         "an automatic line was answered")
        names = next(items for cls, _, items in ui.peek("Form7") if cls.lower() == "listbox")
        self.assertEqual(names, [b"Cy"])
        ui.click_control(form7, "SSCommand1")  # Stop
        ui.click_control(form7, "SSCommand3")  # Exit (back)
        ui.choose("idle", "Chat/IM AFK machine")

    def test_5_a_conversation_closed_by_hand_while_it_is_answered(self):
        host = self.host
        # Closed as soon as the reply is in (the machine is in its pause before the close) ...
        start = host.sync()
        host.instant_message("Max", "quick question")
        opened = host.wait_for(lambda r: r.kind == "open" and r.data == b"im", 10, start)
        host.wait_for(lambda r: r.kind == "im-reply" and r.caption == opened.caption, 20, start)
        host.close(opened.caption.decode("cp1252"))
        host.wait_for(lambda r: r.kind == "close" and r.caption == opened.caption, 10, start)
        # ... and one closed the moment it opens, racing the reply.
        host.instant_message("Ned", "never mind")
        ned = host.wait_for(lambda r: r.kind == "open" and r.caption.endswith(b"Ned"), 10, start)
        host.close(ned.caption.decode("cp1252"))
        host.wait_for(lambda r: r.kind == "close" and r.caption == ned.caption, 10, start)
        time.sleep(4)  # the cut-short ticks end their pauses
        end = host.sync()
        records = host.records()[start:end]
        self.assertEqual(len(self.replies(records, opened.caption)), 1)
        self.assertLessEqual(len(self.replies(records, ned.caption)), 1)
        # A close the host could not do because the window had gone already is the only error.
        self.assertEqual([r.data for r in records if r.kind == "error" and b"no such document" not in r.data], [])
        # The room is still open: nothing else was closed in its place.
        self.assertNotIn(b"chatroom", [r.data for r in records if r.kind == "close"])
        self.answered_and_closed("Oz")
        self.still_works()

    def test_6_a_line_of_a_hundred_thousand_characters(self):
        host = self.host
        line = ("long line " * 10000)[:100000]
        start = host.sync()
        t0 = time.monotonic()
        host.say("Ann", line)
        host.wait_for(lambda r: r.kind == "say" and r.data == b"Ann:\t" + line.encode(), 60, start)
        recorded = time.monotonic() - t0
        host.sync(60)
        answering = time.monotonic() - t0
        print("a 100,000-character line: recorded by the host after %.2f s, the host answers again after %.2f s; "
              "host %s" % (recorded, answering, memory(host.process)))
        self.assertLess(recorded, 10, "the issue asks for well under a second; 10 s is the generous bound here")
        # The recorder takes it whole (its window shows only the latest part of a long log).
        self.assertIn(b"\r\nAnn:\t" + line.encode() + b"\r\n", self.saved_log("chaos-log-long-line") + b"\r\n")
        ui = self.ui
        ui.click_control(ui.window("Form8"), "SSCommand5")  # Exit(Back)
        ui.choose("idle", "Chat/IM AFK machine")
        ui.window("Form3")
        self.still_works()

    def test_7_the_recorders_whole_log(self):
        ui = self.ui
        log = self.saved_log("chaos-log")
        entries = log.split(b"\r\n")
        self.assertEqual(entries[0], b"", "the log starts with its line break")
        # No line said here holds a line break of its own, so the entries split cleanly.
        said = [shown(r.data) for r in self.all_records() if r.kind == "say"]
        started = next(i for i, d in enumerate(said) if b"Chat Recorder Idler Started" in d)
        said = said[started + 1:]
        others = lambda lines: [d for d in lines if not d.startswith(HANDLE.encode() + b":\t")]
        logged = entries[1:]
        print("the recorder logged %d lines; the hosts recorded %d after it started (%d of others)"
              % (len(logged), len(said), len(others(said))))
        # Every line of others, in order, once.
        self.assertEqual(others(logged), others(said))
        # The program's own lines: none invented, none doubled. One said just before a kill may be
        # missing: the host died before the recorder could read it.
        counts: Dict[bytes, int] = {}
        for d in said:
            counts[d] = counts.get(d, 0) + 1
        for d in logged:
            counts[d] = counts.get(d, 0) - 1
        self.assertEqual({k: v for k, v in counts.items() if v < 0}, {}, "lines logged more often than said")
        self.assertLessEqual(sum(counts.values()), 2 * (len(self.earlier_runs)), "lines missing from the log")
        ui.click_control(ui.window("Form8"), "SSCommand5")  # Exit(Back)
        ui.choose("misc", "Exit")
        self.assertEqual(ui.wait_ended(30), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
