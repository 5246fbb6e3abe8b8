#!/usr/bin/env python3
"""gryvel-idle.exe from its start to its end with keys only, as a person who does not use a mouse
(or uses a screen reader): no mouse event is sent at all. Enter on the splash, Tab and Shift+Tab
to "Idle Options" on the welcome window (its focus mark kept as a screenshot), Enter pops the
menu up, the keys choose Regular Scroll Idle, two lines typed with Tab between them, Enter starts
it, Esc goes back while it runs, F10 pops up the first menu and Esc closes it, Alt+M opens
"Misc options" and the keys choose Exit. The room's
lines are checked byte for byte."""
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
from gryvel_ui import said  # noqa: E402
from room_lines import FONT, FOLLOW, CREDIT  # noqa: E402

HANDLE = "Zed"


class ProgramKeysOnly(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = harness.started_session("program-keys-only", cls.addClassCleanup)
        gryvel_ui.set_profile_handle(Path(cls.session.env["WINEPREFIX"]), HANDLE)
        cls.host = cls.session.start_standin(screen_name=HANDLE, room="Lobby")
        cls.ui = gryvel_ui.GryvelUI(cls.session)

    def active_is(self, window: str) -> bool:
        run = self.session.xdotool("getactivewindow")
        return run.stdout.strip() == window

    def wait_active(self, window: str, timeout: float = 10) -> None:
        deadline = time.monotonic() + timeout
        while not self.active_is(window):
            if time.monotonic() >= deadline:
                self.fail("window %s never had the keyboard" % window)
            time.sleep(0.05)

    def menu_after(self, before: set) -> str:
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            for w in self.ui._unnamed_windows() - before:
                g = self.ui.geometry(w)
                if g.get("WIDTH", 0) > 40 and g.get("HEIGHT", 0) > 40:
                    return w
            time.sleep(0.05)
        self.fail("no menu popped up")

    def choose_by_keys(self, which: str, caption: str, before: set) -> None:
        """Down to the item of the menu just popped up by a key, and Return."""
        items = [c for c in gryvel_ui.form_map(self.session)["menus"][gryvel_ui.MENUS[which]] if c != "-"]
        index = next(i for i, c in enumerate(items) if c.startswith(caption))
        menu = self.menu_after(before)
        time.sleep(0.2)
        self.ui.key(*["Down"] * (index + 1))
        self.ui.key("Return")
        self.ui.wait_menu_closed(menu)
        return menu

    def test_start_to_exit_with_keys_only(self):
        ui, host = self.ui, self.host
        start = host.sync()
        ui.start()
        ui.dismiss_splash(by_key="Return")  # the splash is given the keyboard, no click
        welcome = ui.window("Form1")
        host.wait_for(lambda r: r.kind == "say" and b"loaded By Zed" in r.data, 30, start)
        # Shown, the welcome window has the keyboard, on its first area.
        self.wait_active(welcome)

        # Tab round the four areas to "Misc options", then Shift+Tab back to "Idle Options".
        ui.key("Tab", "Tab", "Tab", "Tab", "Tab")
        time.sleep(0.3)
        ui.shot("welcome-focus-misc-options", welcome)
        ui.key("shift+Tab")
        time.sleep(0.3)
        self.assertIsNotNone(ui.shot("welcome-focus-idle-options", welcome))

        before = ui._unnamed_windows()
        ui.key("Return")
        self.choose_by_keys("idle", "Regular Scroll Idle", before)
        form5 = ui.window("Form5")
        ui.wait_gone("Form1")
        self.wait_active(form5)
        time.sleep(0.3)
        ui.type_text("brb, getting coffee")
        ui.key("Tab")
        ui.type_text("back in 10")
        started = host.sync()
        ui.key("Return")
        lines = gryvel_ui.wait_said(host, started, 4)
        self.assertEqual(lines, [CREDIT, FONT + b">" + FOLLOW + b"  Regular Idler Started",
                                 FONT + b">brb, getting coffee", FONT + b">back in 10"])

        # Esc is "Exit(Back)": the welcome window comes back, the idler keeps running.
        ui.key("Escape")
        welcome = ui.window("Form1")
        ui.wait_gone("Form5")
        self.wait_active(welcome)
        time.sleep(0.3)

        # F10 pops up the first menu, "Idle Options"; Esc closes it and chooses nothing.
        before = ui._unnamed_windows()
        ui.key("F10")
        menu = self.menu_after(before)
        items = [c for c in gryvel_ui.form_map(self.session)["menus"]["mnu_iDLEOPTION"] if c != "-"]
        self.assertGreaterEqual(ui.geometry(menu)["HEIGHT"], 8 * len(items), "the Idle Options menu")
        # Under its area: the menu's top left corner at the area's bottom left corner.
        left, top, _, height = ui.rects("Form1")["Label3"]
        at, frame = ui.geometry(menu), ui.geometry(welcome)
        self.assertLessEqual(abs(at["X"] - (frame["X"] + gryvel_ui.BORDER + round(left / gryvel_ui.TWIPS_PER_PIXEL))), 3)
        self.assertLessEqual(abs(at["Y"] - (frame["Y"] + gryvel_ui.BORDER + round((top + height) / gryvel_ui.TWIPS_PER_PIXEL))), 3)
        time.sleep(0.2)
        ui.key("Escape")
        ui.wait_menu_closed(menu)
        self.assertIsNotNone(ui.find("Form1"))
        self.assertTrue(self.active_is(welcome))

        # Alt+M pops up "Misc options" under its area; Exit ends the program.
        before = ui._unnamed_windows()
        ui.key("alt+m")
        self.choose_by_keys("misc", "Exit", before)
        self.assertEqual(ui.wait_ended(30), 0)

        # Everything the room heard, byte for byte: the start, the idler's start and its lines.
        self.assertEqual(said(host.records(), start),
                         [CREDIT, FONT + b">" + FOLLOW + b"  loaded By " + HANDLE.encode(),
                          CREDIT, FONT + b">" + FOLLOW + b"  Regular Idler Started",
                          FONT + b">brb, getting coffee", FONT + b">back in 10"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
