#!/usr/bin/env python3
"""The stand-in host hangs for ten seconds while each feature of gryvel-idle.exe that talks to it
runs: the chat recorder, request idle, the AFK machine answering instant messages, and "IMs Off".
Throughout the hang a person clicks the welcome window's "Idle Options" area; how long the
pop-up menu takes to show is the click's latency, printed in milliseconds and held to a generous
bound. After the hang each feature works again. One program run, driven with xdotool."""
import statistics
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gryvel_ui  # noqa: E402
from gryvel_ui import rect_centre_pixels  # noqa: E402
from room_lines import FONT  # noqa: E402

HANG_SECONDS = 10
# Well under the hang: the program states one second (one call's wait and the handler's work);
# the rest is slack for a busy machine and for the X server and xdotool.
BOUND_MS = 2500
BOX_TITLE = "Gryvel Idle 1.o"


class ProgramThroughAHungHost(unittest.TestCase):
    figures = {}

    @classmethod
    def setUpClass(cls):
        gryvel_ui.start_welcomed(cls, "program-hang")

    @classmethod
    def tearDownClass(cls):
        if cls.figures:
            print("\nA click on the program during a %d s hang of the host:" % HANG_SECONDS)
            for feature, (after, samples) in cls.figures.items():
                print("  %-34s worst %5.0f ms, median %5.0f ms over %2d clicks (%4.0f ms after the hang)"
                      % (feature, max(samples), statistics.median(samples), len(samples), after))

    def setUp(self):
        if not self.ui.running():
            self.skipTest("the program is not running")

    # --- a person's click, timed ---------------------------------------------------------
    def menu_click_ms(self) -> float:
        """Clicks the welcome window's "Idle Options" area; the ms until its menu shows. The
        menu is closed again with Escape."""
        ui = self.ui
        welcome = ui.window("Form1")
        x, y = rect_centre_pixels(ui.rects("Form1")["Label3"])
        ui._x("mousemove", "--window", welcome, str(x + gryvel_ui.BORDER), str(y + gryvel_ui.BORDER))
        before = ui._unnamed_windows()
        time.sleep(0.05)
        start = time.monotonic()
        ui._x("click", "1")
        deadline = start + 30
        menu = None
        while menu is None:
            for w in ui._unnamed_windows() - before:
                g = ui.geometry(w)
                if g.get("WIDTH", 0) > 40 and g.get("HEIGHT", 0) > 40:
                    menu = w
                    break
            if menu is None:
                if time.monotonic() >= deadline:
                    raise gryvel_ui.UiError("the menu did not pop up")
                time.sleep(0.01)
        took = (time.monotonic() - start) * 1000
        self.close_menu(menu)
        return took

    def close_menu(self, menu: str) -> None:
        """Escape, as a person closes a menu, and again if it stays (a key can land elsewhere,
        as in a conversation window of the host that opened meanwhile)."""
        ui = self.ui
        deadline = time.monotonic() + 20
        while ui.menu_showing(menu):
            if time.monotonic() >= deadline:
                ui.shot("menu-stayed-up")
                raise gryvel_ui.UiError("the menu stayed up")
            ui.key("Escape")
            until = time.monotonic() + 1
            while ui.menu_showing(menu) and time.monotonic() < until:
                time.sleep(0.05)

    def hang(self) -> float:
        """The host stops answering now; the moment it did."""
        start = self.host.sync()
        self.host.hang(HANG_SECONDS)
        self.host.wait_for(lambda r: r.kind == "hang", 10, start)
        self.hang_start = start
        return time.monotonic()

    def click_through_hang(self, feature: str, since: float, samples=None) -> None:
        """Clicks every half second until the hang is nearly over; prints and bounds them."""
        samples = list(samples or [])
        while time.monotonic() - since < HANG_SECONDS - 1:
            samples.append(self.menu_click_ms())
            time.sleep(0.3)
        self.host.wait_for(lambda r: r.kind == "awake", HANG_SECONDS + 10, self.hang_start)
        after = self.menu_click_ms()
        type(self).figures[feature] = (after, samples)
        print("%s: clicks during the hang took %s ms; %.0f ms after it"
              % (feature, ", ".join("%.0f" % s for s in samples), after))
        self.assertGreaterEqual(len(samples), 5)
        self.assertLess(max(samples), BOUND_MS, feature)

    def mine(self, start: int, count: int, timeout: float = 20):
        """The program's own room lines at record `start` or later, once there are `count`."""
        return gryvel_ui.said_by(self.host, b"Zed:\t" + FONT, start, count, timeout)

    def peek_until(self, form: str, cls: str, want, timeout: float = 15):
        deadline = time.monotonic() + timeout
        while True:
            found = [(text, items) for c, text, items in self.ui.peek(form) if c.lower() == cls]
            if want(found) or time.monotonic() >= deadline:
                return found
            time.sleep(0.3)

    # --- the features ----------------------------------------------------------------------
    def test_1_chat_recorder(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Chat recorder Idle")
        form8 = ui.window("Form8")
        start = host.sync()
        ui.click_control(form8, "SSCommand1")  # Start
        self.assertEqual(len(self.mine(start, 2)), 2)
        probes = gryvel_ui.recorder_listening(ui, host)
        ui.click_control(form8, "SSCommand5")  # Exit(Back): it records on, hidden
        host.say("Bob", "before the hang")
        time.sleep(0.5)
        since = self.hang()
        host.say("Cy", "said as it hung")  # taken in when the host wakes
        self.click_through_hang("chat recorder", since)
        host.say("Dee", "after the hang")
        expected = gryvel_ui.log_entries(probes) + b"\r\nBob:\tbefore the hang\r\nCy:\tsaid as it hung\r\nDee:\tafter the hang"
        log = self.peek_until("Form8", "edit", lambda f: f and f[0][0] == expected)
        self.assertEqual(log[0][0], expected)
        ui.choose("idle", "Chat recorder Idle")
        ui.click_control(ui.window("Form8"), "SSCommand1")  # Stop
        ui.click_control(ui.window("Form8"), "SSCommand5")

    def test_2_request_idle(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Request Idle")
        form7 = ui.window("Form7")
        ui.type_into(form7, "Text1", "a map")
        ui.type_into(form7, "Text2", "yes")
        start = host.sync()
        ui.click_control(form7, "SSCommand1")  # Start
        self.assertEqual(len(self.mine(start, 3)), 3)
        ui.click_control(form7, "SSCommand3")  # Exit(Back)
        host.say("Bob", "yes")  # its answer falls into the hang
        since = self.hang()
        self.click_through_hang("request idle", since)
        start = host.sync()
        host.say("Cy", "yes")
        answer = host.wait_for(lambda r: r.kind == "say" and b"Cy ,Will you send it over?" in r.data, 20, start)
        self.assertTrue(answer.data.startswith(b"Zed:\t" + FONT))
        names = self.peek_until("Form7", "listbox", lambda f: f and b"Cy" in f[0][1])
        self.assertIn(b"Cy", names[0][1])
        ui.choose("idle", "Request Idle")
        ui.click_control(ui.window("Form7"), "SSCommand1")  # Stop
        ui.click_control(ui.window("Form7"), "SSCommand3")

    def test_3_afk_machine_answering(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Chat/IM AFK machine")
        form3 = ui.window("Form3")
        ui.type_into(form3, "Text1", "lunch")
        ui.click_control(form3, "Check1")  # Respond to IMs
        start = host.sync()
        ui.click_control(form3, "SSCommand1")  # Start
        self.assertEqual(len(self.mine(start, 3)), 3)
        ui.click_control(form3, "SSCommand2")  # Exit (back)
        # A conversation opens just as the host stops answering, and a message is left.
        first = self.hang_start = host.sync()
        host.instant_message("Dee", "are you there?")
        host.hang(HANG_SECONDS)
        opened = host.wait_for(lambda r: r.kind == "open" and r.data == b"im", 10, first)
        host.wait_for(lambda r: r.kind == "hang", 10, first)
        since = time.monotonic()
        host.say("Bob", "/msg as it hung")
        self.click_through_hang("AFK machine, answering IMs", since)
        # Dee, who wrote as the host stopped answering, gets the reply once the host answers,
        # and only then is the conversation closed.
        closed = host.wait_for(lambda r: r.kind == "close" and r.caption == opened.caption, 20, first)
        dee = [r for r in host.records()[first:] if r.kind == "im-reply" and r.caption == opened.caption]
        self.assertEqual(len(dee), 1)
        self.assertLess(dee[0].time, closed.time)
        start = host.sync()
        host.say("Cy", "/msg after the hang")
        host.instant_message("Eve", "hi")
        reply = host.wait_for(lambda r: r.kind == "im-reply" and b"Eve" in r.caption, 20, start)
        self.assertIn(b"Reason: lunch", reply.data)

        lists = self.peek_until("Form3", "listbox", lambda f: len(f) == 2 and b"Cy" in f[0][1])
        self.assertIn(b"Cy", lists[0][1])
        self.assertIn(b"Bob", lists[0][1])
        ui.choose("idle", "Chat/IM AFK machine")
        ui.click_control(ui.window("Form3"), "SSCommand3")  # Stop
        ui.click_control(ui.window("Form3"), "SSCommand2")

    def test_4_ims_off(self):
        ui, host = self.ui, self.host
        since = self.hang()
        # The click that chooses "IMs Off": how long until the person learns it did not go.
        menu = ui.open_menu_for_keys("misc")
        ui.key(*["Down"] * 2)
        start = time.monotonic()
        ui.key("Return")
        box = ui.window(BOX_TITLE, 30)
        told = (time.monotonic() - start) * 1000
        ui.wait_menu_closed(menu)
        print("IMs Off into the hung host: the person was told after %.0f ms" % told)
        ui.shot("ims-off-not-confirmed", box)
        ui.dismiss_message_box(BOX_TITLE)
        self.click_through_hang("IMs Off", since, [told])
        # Nothing reached the host, not even once it woke.
        self.assertEqual([r for r in host.records()[self.hang_start:] if r.kind in ("im-sent", "ims")], [])
        start = host.sync()
        ui.choose("misc", "IMs Off")
        host.wait_for(lambda r: r.kind == "ims" and r.data == b"off", 30, start)
        time.sleep(1)
        self.assertIsNone(ui.find(BOX_TITLE))

    def test_5_exit(self):
        self.ui.choose("misc", "Exit")
        self.assertEqual(self.ui.wait_ended(30), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
