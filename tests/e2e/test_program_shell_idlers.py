#!/usr/bin/env python3
"""gryvel-idle.exe against the stand-in host, used as a person uses it: the first start (splash,
handle prompt, the two start lines), the menus at their hot areas, the regular scroll, chat link
and advertise idlers started from the menu, and Exit. One stand-in and one program run for the
module, in order: each step starts where the one before left the program."""
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
from gryvel_ui import said  # noqa: E402
from room_lines import FONT, FOLLOW, CREDIT  # noqa: E402

HANDLE = "Zed Q"


class ProgramShellAndIdlers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = harness.started_session("program-shell-idlers", cls.addClassCleanup)
        cls.prefix = Path(cls.session.env["WINEPREFIX"])
        gryvel_ui.remove_profile_handle(cls.prefix)
        cls.host = cls.session.start_standin(screen_name="Me", room="Lobby")
        cls.ui = gryvel_ui.GryvelUI(cls.session)
        cls.ui.start()

    def setUp(self):
        if not self.ui.running():
            self.skipTest("the program is not running (an earlier step failed or ended it)")

    def lines_after(self, start: int, count: int, timeout: float = 30):
        return gryvel_ui.wait_said(self.host, start, count, timeout)

    def quiet_for(self, start: int, seconds: float):
        """The room lines that arrived at record `start` or later within `seconds` (should be none)."""
        time.sleep(seconds)
        return said(self.host.records(), start)

    def test_1_first_run_asks_for_the_handle_and_announces_the_program(self):
        ui, host = self.ui, self.host
        splash = ui.window("frmSplash", 60)
        time.sleep(0.5)
        ui.shot("splash", splash)
        ui.shot("splash-screen")
        start = host.sync()
        ui.dismiss_splash()
        box = ui.window("Gryvel Idle user name")
        # The prompt comes before the welcome window and before any line.
        self.assertIsNone(ui.find("Form1"))
        self.assertEqual(said(host.records(), start), [])
        ui.shot("handle-prompt", box)
        ui.answer_input_box("Gryvel Idle user name", HANDLE)
        lines = self.lines_after(start, 2)
        self.assertEqual(lines, [CREDIT, FONT + b">" + FOLLOW + b"  loaded By " + HANDLE.encode()])
        # Each line went in through the room's input box, emptied first, then Enter.
        inputs = [r.data for r in host.records()[start:] if r.kind == "settext.input"]
        self.assertEqual(inputs, [b"", CREDIT, b"", FONT + b">" + FOLLOW + b"  loaded By Zed Q"])
        self.assertTrue(all(r.caption == b"Lobby" for r in host.records()[start:] if r.kind == "say"))
        self.assertEqual(gryvel_ui.profile_handle(self.prefix), HANDLE.encode())
        welcome = ui.window("Form1")
        ui.wait_gone("frmSplash")
        geometry = ui.geometry(welcome)
        self.assertEqual((geometry["WIDTH"], geometry["HEIGHT"]), (220 + 2 * gryvel_ui.BORDER, 217 + 2 * gryvel_ui.BORDER))
        time.sleep(0.3)
        ui.shot("welcome", welcome)
        ui.shot("welcome-screen")

    def test_2_menus_pop_up_at_their_hot_areas(self):
        ui = self.ui
        welcome = ui.window("Form1")
        origin = ui.geometry(welcome)
        for which, area, items in (("idle", "Label3", 7), ("misc", "Label4", 8)):
            menu = ui.open_menu(which)
            time.sleep(0.3)
            ui.shot("menu-%s" % which)
            g = ui.geometry(menu)
            # The pop-up opens at the pointer, which is in the middle of the clicked area
            # (or is pushed up or left when the screen is too small: it then still covers the point).
            x, y = gryvel_ui.rect_centre_pixels(ui.rects("Form1")[area])
            px, py = origin["X"] + gryvel_ui.BORDER + x, origin["Y"] + gryvel_ui.BORDER + y
            self.assertTrue(g["X"] <= px + 2 and g["Y"] <= py + 2 and px <= g["X"] + g["WIDTH"]
                            and py <= g["Y"] + g["HEIGHT"], (which, g, px, py))
            self.assertGreater(g["HEIGHT"], items * 10, (which, g))
            ui.key("Escape")
            ui.wait_menu_closed(menu)
        # Nothing was chosen: the welcome window is still the one showing.
        self.assertIsNotNone(ui.find("Form1"))

    def test_3_regular_scroll_idle_sends_its_four_start_lines(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Regular Scroll Idle")
        form5 = ui.window("Form5")
        ui.wait_gone("Form1")
        ui.type_into(form5, "Text1", "brb, getting <b>coffee</b>")
        ui.type_into(form5, "Text2", "back in 10: ask Ann")
        start = host.sync()
        ui.click_control(form5, "Command1")
        lines = self.lines_after(start, 4)
        self.assertEqual(lines, [CREDIT, FONT + b">" + FOLLOW + b"  Regular Idler Started",
                                 FONT + b">brb, getting <b>coffee</b>", FONT + b">back in 10: ask Ann"])
        time.sleep(0.3)
        ui.shot("form5-running", form5)
        # Stop before the first tick: nothing more goes out.
        stop = host.sync()
        ui.click_control(form5, "Command1")
        self.assertEqual(self.quiet_for(stop, 1.5), [])
        ui.click_control(form5, "SSCommand1")  # Exit(Back)
        ui.window("Form1")
        ui.wait_gone("Form5")

    def test_4_chat_link_idle_sends_its_link(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Chat Link Idle")
        form4 = ui.window("Form4")
        ui.type_into(form4, "Text1", "http://example.com/room")
        ui.type_into(form4, "Text2", "our page")
        start = host.sync()
        ui.click_control(form4, "Command1")
        lines = self.lines_after(start, 3)
        self.assertEqual(lines, [CREDIT, FONT + b">" + FOLLOW + b"  ChatLink Idler Started",
                                 FONT + b"><A HREF=http://example.com/room>our page</A>"])
        time.sleep(0.3)
        ui.shot("form4-running", form4)
        ui.click_control(form4, "Command1")
        ui.click_control(form4, "SSCommand1")
        ui.window("Form1")

    def test_5_advertise_idle_sends_two_start_lines(self):
        ui, host = self.ui, self.host
        ui.choose("idle", "Advertise Idle")
        form6 = ui.window("Form6")
        start = host.sync()
        ui.click_control(form6, "SSCommand1")
        lines = self.lines_after(start, 2)
        self.assertEqual(lines, [CREDIT, FONT + b">" + FOLLOW + b"  Advertise Idler Started"])
        time.sleep(0.3)
        ui.shot("form6-running", form6)
        ui.click_control(form6, "SSCommand1")
        ui.click_control(form6, "SSCommand3")
        ui.window("Form1")

    def test_6_exit_from_the_menu_ends_the_program(self):
        ui, host = self.ui, self.host
        start = host.sync()
        ui.choose("misc", "Exit")
        code = ui.wait_ended(30)
        self.assertEqual(code, 0, "the program did not end by itself after Exit")
        self.assertIsNone(ui.find("Form1"))
        self.assertEqual(said(host.records(), start), [])
        self.assertTrue(host.running())


if __name__ == "__main__":
    unittest.main(verbosity=2)
