#!/usr/bin/env python3
"""gryvel-idle.exe and what the desktop does to it, as a person (or the system) does it: the
titles and icon the taskbar shows, Alt+F4 on the feature windows, a minimised window restored
from outside, a second start, another program's close request on the splash, and the end of
the desktop session."""
import subprocess
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
from gryvel_ui import said  # noqa: E402

HANDLE = "Zed"
PEEK = "e2e_peek.exe"
# Each feature window: its design name, the menu command that opens it, its "Minimize" button.
FEATURES = [("Form3", "Chat/IM AFK machine"), ("Form4", "Chat Link Idle"), ("Form5", "Regular Scroll Idle"),
            ("Form6", "Advertise Idle"), ("Form7", "Request Idle"), ("Form8", "Chat recorder Idle")]


def peek(session, *args, timeout=30):
    return session.run_program(harness.build_dir() / "tests" / "e2e" / PEEK, list(args), timeout=timeout,
                               log="e2e_peek-" + args[0])


def has_icon(session, window: str) -> bool:
    """True when the X window carries an icon for the taskbar (Wine puts the window's icons there)."""
    out = subprocess.run(["xprop", "-id", window, "_NET_WM_ICON"], env=session.env, capture_output=True,
                         text=True, timeout=20).stdout
    return "Icon (" in out


class DesktopWithTheWelcomeWindow(unittest.TestCase):
    """One program at its welcome window for the module, in order; the last step ends it."""

    @classmethod
    def setUpClass(cls):
        gryvel_ui.start_welcomed(cls, "program-desktop", HANDLE)

    def setUp(self):
        if not self.ui.running():
            self.skipTest("the program is not running (an earlier step failed or ended it)")

    def form(self, name: str):
        return next((f for f in self.ui.forms() if f["name"] == name), None)

    def settle(self, window: str) -> None:
        """Waits until a window that just came back holds still, as a person's eye would before
        clicking on it (the window manager and Wine place it in more than one step)."""
        last, still_since, deadline = None, time.monotonic(), time.monotonic() + 5
        while time.monotonic() < deadline:
            now = self.ui.geometry(window)
            if now != last:
                last, still_since = now, time.monotonic()
            elif time.monotonic() - still_since >= 0.5:
                return
            time.sleep(0.1)

    def alt_f4(self, window: str) -> None:
        self.ui._x("windowactivate", "--sync", window)
        time.sleep(0.2)
        self.ui.key("alt+F4")

    def test_1_titles_are_peoples_and_alt_f4_on_a_feature_window_goes_back(self):
        ui = self.ui
        welcome = ui.window("Form1")
        self.assertEqual(ui._x("getwindowname", welcome).stdout.strip(), "Gryvel Idle")
        self.assertTrue(has_icon(self.session, welcome), "the welcome window has no icon")
        for name, command in FEATURES:
            with self.subTest(window=name):
                ui.choose("idle", command)
                window = ui.window(name)
                self.assertEqual(ui._x("getwindowname", window).stdout.strip(), command)
                self.assertTrue(has_icon(self.session, window), "%s has no icon" % name)
                self.alt_f4(window)
                ui.window("Form1", 10)
                ui.wait_gone(name, 10)
                self.assertEqual(self.form(name)["title"], command)
        self.assertTrue(ui.running())

    def test_1b_the_titles_say_away_while_the_afk_machine_runs(self):
        ui = self.ui
        name = lambda window: ui._x("getwindowname", window).stdout.strip()
        ui.choose("idle", "Chat/IM AFK machine")
        form3 = ui.window("Form3")
        before = time.strftime("%H:%M")
        ui.click_control(form3, "SSCommand1")  # Start
        since = {before, time.strftime("%H:%M")}
        deadline = time.monotonic() + 10
        while not name(form3).startswith("Chat/IM AFK machine - away since ") and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertIn(name(form3), {"Chat/IM AFK machine - away since " + t for t in since})
        ui.click_control(form3, "SSCommand2")  # Exit (back): it keeps running
        welcome = ui.window("Form1", 10)
        self.assertIn(name(welcome), {"Gryvel Idle - away since " + t for t in since})
        ui.choose("idle", "Chat/IM AFK machine")
        form3 = ui.window("Form3")
        ui.click_control(form3, "SSCommand3")  # Stop
        deadline = time.monotonic() + 10
        while name(form3) != "Chat/IM AFK machine" and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(name(form3), "Chat/IM AFK machine")
        ui.click_control(form3, "SSCommand2")
        self.assertEqual(name(ui.window("Form1", 10)), "Gryvel Idle")

    def test_2_an_idler_closed_with_alt_f4_keeps_posting(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Regular Scroll Idle")
        form5 = ui.window("Form5")
        start = host.sync()
        ui.click_control(form5, "Command1")
        host.wait_for(lambda r: r.kind == "say" and b"Regular Idler Started" in r.data, 30, start)
        # The start sequence's last line, then the close.
        deadline = time.monotonic() + 30
        while len(said(host.records(), start)) < 4 and time.monotonic() < deadline:
            time.sleep(0.05)
        closed = host.sync()
        self.alt_f4(form5)
        ui.window("Form1", 10)
        ui.wait_gone("Form5", 10)
        # The minute's line still reaches the room, with the feature window hidden.
        host.wait_for(lambda r: r.kind == "say", 75, closed)
        self.assertTrue(ui.running())
        # Stopped again from its window, so that the later steps hear nothing from it.
        ui.choose("idle", "Regular Scroll Idle")
        form5 = ui.window("Form5")
        ui.click_control(form5, "Command1")
        ui.click_control(form5, "SSCommand1")  # Exit(Back)
        ui.window("Form1")

    def test_3_a_minimised_feature_window_comes_back_from_outside(self):
        ui = self.ui
        ui.choose("idle", "Chat Link Idle")
        form4 = ui.window("Form4")
        ui.click_control(form4, "SSCommand2")  # Minimize
        ui.wait_gone("Form4", 10)
        self.assertTrue(self.form("Form4")["minimised"])
        # What a click on its taskbar button does: the window manager activates it.
        ui._x("windowactivate", form4)
        self.assertEqual(ui.window("Form4", 10), form4)
        state = self.form("Form4")
        self.assertFalse(state["minimised"])
        self.assertTrue(state["visible"])
        self.settle(form4)
        # Minimised again with its own button, it minimises again: the form knows it is up.
        ui.click_control(form4, "SSCommand2")
        ui.wait_gone("Form4", 10)
        ui._x("windowactivate", form4)
        ui.window("Form4", 10)
        self.settle(form4)

    def test_4_a_second_start_brings_the_first_forward_and_ends(self):
        ui, host = self.ui, self.host
        form4 = ui.window("Form4")
        ui.click_control(form4, "SSCommand2")  # Minimize
        ui.wait_gone("Form4", 10)
        start = host.sync()
        second = self.session.run_program(ui.exe, [], timeout=30, log="gryvel-idle-second")
        self.assertEqual(second.returncode, 0)
        print("second start ended after %.2f s" % second.seconds)
        self.assertEqual(ui.window("Form4", 10), form4)
        self.assertFalse(self.form("Form4")["minimised"])
        time.sleep(0.5)
        self.assertEqual(ui._x("getactivewindow").stdout.strip(), form4, "brought forward")
        self.assertEqual([f["name"] for f in ui.forms()].count("Form1"), 1, "one program, one welcome window")
        self.assertEqual(said(host.records(), start), [], "the second start said nothing")
        self.settle(form4)
        ui.click_control(form4, "SSCommand1")  # Exit(Back)
        ui.window("Form1")

    def test_5_the_end_of_the_session_ends_the_program_at_once(self):
        ui, host = self.ui, self.host
        ui.window("Form1")
        start = host.sync()
        began = time.monotonic()
        run = peek(self.session, "endsession")
        code = ui.wait_ended(10)
        took = time.monotonic() - began
        print("ended %.2f s after the log-off began; %s" % (took, run.output.strip().replace("\n", "; ")))
        self.assertIn("query Form1 yes", run.output)
        self.assertNotIn(" no", run.output)
        self.assertIsNotNone(code, "the program did not end with the session")
        self.assertLess(took, 10)
        self.assertEqual(said(host.records(), start), [])
        self.assertIsNone(ui.find("Form1"))


class CloseRequestOnTheSplash(unittest.TestCase):
    def test_another_programs_close_request_on_the_splash_ends_the_program(self):
        session = harness.started_session("program-desktop-splash", self.addCleanup)
        gryvel_ui.set_profile_handle(Path(session.env["WINEPREFIX"]), HANDLE)
        host = session.start_standin(screen_name=HANDLE, room="Lobby")
        ui = gryvel_ui.GryvelUI(session)
        start = host.sync()
        ui.start()
        splash = ui.window("frmSplash", 60)
        self.assertEqual(ui._x("getwindowname", splash).stdout.strip(), "Gryvel Idle")
        self.assertTrue(has_icon(session, splash), "the splash has no icon")
        run = peek(session, "close", "frmSplash")
        self.assertEqual(run.returncode, 0, run.tail(5))
        self.assertEqual(ui.wait_ended(15), 0, "the program did not end")
        time.sleep(0.5)
        self.assertEqual(said(host.records(), start), [], "nothing was announced")


if __name__ == "__main__":
    unittest.main(verbosity=2)
