#!/usr/bin/env python3
"""The menu commands of gryvel-idle.exe that act on the host directly, chosen with clicks and
keys against the stand-in: no-scroll idle pressing the modal window's first icon at the next
minute, "IMs Off" and "Ims On" reaching the reserved names, "upchat" and "un-upchat" switching
the frame and the upload window. One program run: no-scroll is switched on first and its
minute runs while the other commands are tried."""
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gryvel_ui  # noqa: E402

FRAME = b"America  Online"
UPLOAD = b"File Transfer"


class ProgramHostCommands(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        gryvel_ui.start_welcomed(cls, "program-host-commands")
        cls.noscroll_on = None

    def setUp(self):
        if not self.ui.running():
            self.skipTest("the program is not running")

    def modal_presses(self):
        return [r for r in self.host.records() if r.kind == "icon" and r.caption == b"Modal"]

    def records_between(self, start: int, end: int):
        return self.host.records()[start:end]

    def test_1_noscroll_switched_on_with_a_modal_window_up(self):
        host, ui = self.host, self.ui
        host.modal(2, "Modal")
        host.wait_for(lambda r: r.kind == "open" and r.data == b"modal", 10)
        start = host.sync()
        ui.choose("idle", "No scroll Idle", shot="menu-noscroll-off")
        type(self).noscroll_on = time.time()
        # Switching on starts the minute afresh: no press at once.
        time.sleep(2)
        self.assertEqual(self.modal_presses(), [])
        # The item now reads [Stop]; seen on the screenshot of the menu.
        menu = ui.open_menu("idle")
        time.sleep(0.3)
        ui.shot("menu-noscroll-on")
        ui.key("Escape")
        ui.wait_menu_closed(menu)

    def test_2_ims_off_and_on_reach_the_reserved_names(self):
        host, ui = self.host, self.ui
        for item, name, state in (("IMs Off", b"$IM_OFF", b"off"), ("Ims On", b"$IM_ON", b"on")):
            start = host.sync()
            ui.choose("misc", item)
            host.wait_for(lambda r: r.kind == "ims" and r.data == state, 30, start)
            # The composer closes after the send; then the command is over.
            host.wait_for(lambda r: r.kind == "close" and r.data.startswith(b"composer"), 30, start)
            end = host.sync()
            records = self.records_between(start, end)
            self.assertIn(b"aol://9293:" + name, [r.data for r in records if r.kind == "keyword"], item)
            self.assertEqual([(r.caption, r.data) for r in records if r.kind == "im-sent"], [(name, b"=)")], item)
            self.assertEqual([r.data for r in records if r.kind == "ims"], [state], item)
            # Nothing of it shows in the room.
            self.assertEqual([r for r in records if r.kind == "say"], [], item)

    def test_3_upchat_and_unupchat_switch_frame_and_upload_window(self):
        host, ui = self.host, self.ui
        host.upload(gauge=True)
        host.wait_for(lambda r: r.kind == "open" and r.data == b"upload", 10)
        # The host tells each change of a window's enabled state (none when it stays as it was):
        # both start enabled, so the first upchat only disables the upload window.
        steps = [("upchat", [(UPLOAD, b"0")]), ("un-upchat", [(UPLOAD, b"1"), (FRAME, b"0")]),
                 ("upchat", [(FRAME, b"1"), (UPLOAD, b"0")])]
        for item, expected in steps:
            start = host.sync()
            ui.choose("misc", item)
            last = expected[-1]
            host.wait_for(lambda r: r.kind == "enabled" and (r.caption, r.data) == last, 15, start)
            time.sleep(0.3)
            end = host.sync()
            switched = [(r.caption, r.data) for r in self.records_between(start, end) if r.kind == "enabled"]
            self.assertEqual(switched, expected, item)
        ui.shot("upchat-screen")
        host.close("File Transfer")

    def test_4_noscroll_presses_the_first_icon_at_the_next_minute(self):
        host = self.host
        if self.noscroll_on is None:
            self.skipTest("no-scroll was not switched on")
        # Bounded: the minute, plus room for a slow machine.
        press = host.wait_for(lambda r: r.kind == "icon" and r.caption == b"Modal", max(5, self.noscroll_on + 90 - time.time()))
        self.assertEqual(press.caption, b"Modal")
        self.assertTrue(press.data.startswith(b"1"), press.data)  # its first icon
        self.assertGreaterEqual(press.time - self.noscroll_on, 55, "pressed before the minute was over")
        self.ui.shot("noscroll-pressed")
        # Once a minute, not more: no second press right after.
        time.sleep(2)
        self.assertEqual(len(self.modal_presses()), 1)

    def test_5_noscroll_switched_off(self):
        host, ui = self.host, self.ui
        ui.choose("idle", "No scroll Idle")
        ui.choose("misc", "Exit")
        self.assertEqual(ui.wait_ended(30), 0)
        self.assertEqual(len(self.modal_presses()), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
