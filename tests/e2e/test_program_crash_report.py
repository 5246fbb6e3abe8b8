#!/usr/bin/env python3
"""A program that ends by itself says why: gryvel-idle.exe, built with the test switch
GI_CRASH_TEST, is made to crash (GI_PLANT_CRASH) while the AFK machine runs with a "/msg" message
collected, at the moment Idle Options > Chat recorder Idle is chosen. The crash leaves
`crash report.txt` in the user's own folder with what happened, the exception code, its address
with the module and offset, the version and the last steps; the away journal is as it was. The
next start tells of the report once, in a box in front of the splash, and the AFK window shows
the message again; the start after that tells nothing. Once for a processor exception and once
for a C++ exception that nothing caught. Three program runs each, about a minute and a half."""
import re
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
from room_lines import FONT, FOLLOW, CREDIT, afk_start  # noqa: E402
from test_program_boxes import Box  # noqa: E402

MESSAGE = "/msg keep this through the crash"
CONFIRMATION = [CREDIT, FONT + b">" + FOLLOW + b"  Ann your message was added"]
BOX_TITLE = "Gryvel Idle 1.o"
REPORT = "crash report.txt"
TOLD = "(The next start of Gryvel Idle told where this report is.)"


class ProgramCrashReport(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = harness.started_session("program-crash-report", cls.addClassCleanup)
        cls.prefix = Path(cls.session.env["WINEPREFIX"])
        gryvel_ui.set_profile_handle(cls.prefix, "Zed")
        cls.host = cls.session.start_standin(screen_name="Zed", room="Lobby")

    def new_ui(self) -> gryvel_ui.GryvelUI:
        """A run of the program, ended when the test ends however it ends: a second start would
        only bring a first one forward."""
        ui = gryvel_ui.GryvelUI(self.session)
        self.addCleanup(lambda: ui.process is not None and self.session._end(ui.process))
        return ui

    def folder(self) -> Path:
        """The user's own folder of the program in the prefix, made if a program never made it."""
        users = [u for u in (self.prefix / "drive_c" / "users").iterdir() if u.is_dir() and u.name != "Public"]
        self.assertEqual(len(users), 1, users)
        folder = users[0] / "AppData" / "Roaming" / "Gryvel Idle"
        folder.mkdir(parents=True, exist_ok=True)
        return folder

    def boxes(self):
        run = self.session.run_program(harness.build_dir() / "tests" / "e2e" / "e2e_box.exe", [BOX_TITLE],
                                       timeout=30, log="e2e_box")
        return Box(run.output) if run.returncode == 0 else None

    def wait_box(self, timeout: float = 30) -> Box:
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            box = self.boxes()
            if box and box.texts:
                return box
            time.sleep(0.3)
        self.fail("no box titled %r" % BOX_TITLE)

    def crash_and_tell(self, how: str, what: str, code: str):
        folder = self.folder()
        (folder / REPORT).unlink(missing_ok=True)
        (folder / "away.journal").unlink(missing_ok=True)
        (folder / harness.UNSAVED_CHAT_LOG).unlink(missing_ok=True)

        # Run 1: away with a message collected, then the chosen menu item crashes the program.
        ui = self.new_ui()
        host = self.host
        start = host.sync()
        ui.start_to_welcome(env={"GI_PLANT_CRASH": how + "@menu Mnu_Chatrecord"})
        host.wait_for(lambda r: r.kind == "say" and b"loaded By Zed" in r.data, 30, start)
        ui.choose("idle", "Chat/IM AFK machine")
        form3 = ui.window("Form3")
        start = host.sync()
        ui.click_control(form3, "SSCommand1")
        self.assertEqual(gryvel_ui.said_by(host, b"Zed:\t", start, 3), afk_start("Zed"))
        start = host.sync()
        host.say("Ann", MESSAGE)
        self.assertEqual(gryvel_ui.said_by(host, b"Zed:\t", start, 2), CONFIRMATION)
        journal = (folder / "away.journal").read_bytes()
        self.assertIn(MESSAGE.encode(), journal)
        ui.click_control(form3, "SSCommand2")  # Exit (back): the machine keeps running
        ui.window("Form1")
        ui.open_menu_for_keys("idle")
        items = [c for c in gryvel_ui.form_map(self.session)["menus"][gryvel_ui.MENUS["idle"]] if c != "-"]
        ui.key(*["Down"] * (next(i for i, c in enumerate(items) if c.startswith("Chat recorder")) + 1))
        ui.key("Return")
        code_seen = ui.wait_ended(30)
        self.assertIsNotNone(code_seen, "the planted crash did not end the program")
        self.assertNotEqual(code_seen, 0)

        report = (folder / REPORT).read_bytes().decode("utf-8")
        print(report, flush=True)
        lines = report.split("\r\n")
        self.assertEqual(lines[0], "Gryvel Idle ended by itself.")
        self.assertRegex(report, r"\r\nWhen: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d \(UTC[+-]\d\d:\d\d\)\r\n")
        self.assertIn("\r\nVersion: 1.0.0 (64-bit)\r\n", report)
        self.assertRegex(report, r"\r\nSystem: Windows \d+\.\d+ build \d+, under Wine [^\r]+\r\n")
        self.assertIn("\r\nWhat happened: " + what, report)
        if code:
            self.assertIn("\r\nException code: " + code, report)
            self.assertRegex(report, r"\r\nAddress: 0x[0-9A-F]+ \(gryvel-idle\.exe\+0x[0-9A-F]+\)\r\n")
        steps = report[report.index("The last things the program did"):]
        for step in ("shown Form1", "shown Form3", "clicked Form3.SSCommand1", "away started by hand",
                     "line sent to the room", "clicked Form3.SSCommand2", "menu Mnu_Chatrecord"):
            self.assertIn(step, steps)
        self.assertTrue(re.search(r"-\d+\.\d{3}  menu Mnu_Chatrecord\r\n\r\nPlease send", steps), steps)
        # The handler wrote the report and nothing else: the journal is as the crash found it.
        self.assertEqual((folder / "away.journal").read_bytes(), journal)

        # Run 2: the box says where the report is, in front of the splash; the account is back.
        ui = self.new_ui()
        ui.start()
        splash = ui.window("frmSplash", 60)
        box = self.wait_box()
        text = " ".join(box.texts)
        self.assertTrue(text.startswith("The last time it ran, Gryvel Idle ended by itself. What happened is "
                                        "written in the file C:\\users\\"), text)
        self.assertIn("\\AppData\\Roaming\\Gryvel Idle\\crash report.txt. Please send that file", text)
        self.assertTrue(text.endswith("This is said only once."), text)
        splash_geometry = ui.geometry(splash)
        self.assertTrue(box.rect[0] < splash_geometry["X"] + splash_geometry["WIDTH"], (box.rect, splash_geometry))
        ui.shot("crash-notice-" + how)
        ui.dismiss_message_box(BOX_TITLE)
        self.assertTrue((folder / REPORT).read_bytes().decode("utf-8").endswith(TOLD + "\r\n"))
        ui.dismiss_splash()
        ui.window("Form1")
        ui.choose("idle", "Chat/IM AFK machine")
        lists = [items for cls, _, items in ui.peek("Form3") if cls.lower() == "listbox"]
        self.assertEqual(lists, [[b"Ann"], [MESSAGE.encode()]])
        self.session._end(ui.process)

        # Run 3: nothing more is said of it.
        ui = self.new_ui()
        ui.start()
        ui.window("frmSplash", 60)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            self.assertIsNone(self.boxes(), "the report was told again")
            time.sleep(0.5)
        self.session._end(ui.process)

    def test_1_a_processor_exception(self):
        self.crash_and_tell("access", "an access violation: the program used memory that is not its own",
                            "0xC0000005")

    def test_2_a_cpp_exception_nothing_caught(self):
        self.crash_and_tell("throw", "a C++ exception that nothing caught: planted for the test of the crash report",
                            "")


if __name__ == "__main__":
    unittest.main(verbosity=2)
