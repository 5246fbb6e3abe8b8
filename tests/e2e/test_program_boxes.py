#!/usr/bin/env python3
"""The program's boxes stand in front of the window they belong to, also when that window floats
above everything: a person's click on a box's OK button, at the place where the window lies
underneath, reaches the box. The first-start prompt in front of the splash, on a system that
refuses to store the handle (a folder stands where the profile file should be): the message
that says so, in front of the splash too; then the chat recorder's save error in front of the
recorder (a save into a folder that does not exist). One program run; where each box stands is
read by tests/e2e/BoxPeek.cpp."""
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402

HANDLE = "Zed"


class Box:
    """A box as BoxPeek reads it: screen rectangles (left, top, right, bottom)."""

    def __init__(self, output: str):
        self.rect = None
        self.owner = None
        self.owner_topmost = False
        self.above_owner = None
        self.buttons = {}
        self.edit = None
        self.texts = []
        for line in output.splitlines():
            f = line.split()
            if f[:1] == ["box"] and len(f) == 5:
                self.rect = tuple(int(v) for v in f[1:5])
            elif f[:1] == ["owner"] and len(f) == 6:
                self.owner = tuple(int(v) for v in f[1:5])
                self.owner_topmost = f[5] == "1"
            elif f[:1] == ["above-owner"] and len(f) == 2:
                self.above_owner = f[1] == "1"
            elif f[:1] == ["child"] and len(f) == 7:
                rect = tuple(int(v) for v in f[2:6])
                text = b"" if f[6] == "-" else bytes.fromhex(f[6])
                if f[1].lower() == "button":
                    self.buttons[text.replace(b"&", b"").decode("cp1252")] = rect
                elif f[1].lower() == "edit":
                    self.edit = rect
                elif f[1].lower() == "static" and text:
                    self.texts.append(text.decode("cp1252"))


def centre(rect):
    return ((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2)


def inside(point, rect):
    return rect[0] <= point[0] < rect[2] and rect[1] <= point[1] < rect[3]


class ProgramBoxes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = harness.started_session("program-boxes", cls.addClassCleanup)
        cls.prefix = Path(cls.session.env["WINEPREFIX"])
        gryvel_ui.remove_profile_handle(cls.prefix)
        # The platform refuses to write the profile file while a folder stands in its place.
        cls.ini = cls.prefix / "drive_c" / "windows" / "win.ini"
        cls.ini_aside = cls.ini.with_name("win.ini.program-boxes")
        if cls.ini.is_file():
            cls.ini.replace(cls.ini_aside)
        cls.ini.mkdir(exist_ok=True)
        cls.addClassCleanup(cls.restore_profile)
        cls.host = cls.session.start_standin(screen_name=HANDLE, room="Lobby")
        cls.ui = gryvel_ui.GryvelUI(cls.session)
        cls.ui.start()

    @classmethod
    def restore_profile(cls):
        if cls.ini.is_dir():
            cls.ini.rmdir()
        if cls.ini_aside.exists():
            cls.ini_aside.replace(cls.ini)

    def setUp(self):
        if not self.ui.running():
            self.skipTest("the program is not running (an earlier step failed or ended it)")

    def box(self, title: str, buttons, timeout: float = 20) -> Box:
        """Waits for the box titled `title` with exactly these push buttons."""
        deadline = time.monotonic() + timeout
        while True:
            run = self.session.run_program(harness.build_dir() / "tests" / "e2e" / "e2e_box.exe", [title],
                                           timeout=30, log="e2e_box")
            box = Box(run.output)
            if run.returncode == 0 and sorted(box.buttons) == sorted(buttons):
                return box
            if time.monotonic() >= deadline:
                self.fail("no box %r with buttons %r: %s" % (title, buttons, run.tail(8)))
            time.sleep(0.2)

    def window_rect(self, window: str):
        g = self.ui.geometry(window)
        return (g["X"], g["Y"], g["X"] + g["WIDTH"], g["Y"] + g["HEIGHT"])

    def assert_owned_by(self, box: Box, window: str):
        self.assertIsNotNone(box.owner, "the box has no owner")
        expected = self.window_rect(window)
        self.assertTrue(all(abs(a - b) <= 2 for a, b in zip(box.owner, expected)),
                        "the box's owner stands at %r, the window at %r" % (box.owner, expected))
        self.assertTrue(box.above_owner, "the box is behind its window in the z-order")

    def click_at(self, point):
        """A person's click at a place on the screen: it reaches whatever window is on top there."""
        self.ui._x("mousemove", str(point[0]), str(point[1]))
        time.sleep(0.1)
        self.ui._x("click", "1")

    def click_over(self, rect, what: str, window: str):
        """A click in the middle of a part of a box that lies over `window`: had the box stood
        behind the window, the window would have got the click."""
        point = centre(rect)
        self.assertTrue(inside(point, self.window_rect(window)),
                        "the %s at %r is not over the window at %r" % (what, point, self.window_rect(window)))
        self.click_at(point)

    def click_button_over(self, box: Box, button: str, window: str, title: str):
        self.click_over(box.buttons[button], "%s button" % button, window)
        try:
            self.ui.wait_gone(title, 5)
        except gryvel_ui.UiError:
            self.ui.shot("box-not-reached-%s" % title.replace(" ", "-"))
            self.fail("a click on the box's %s button did not reach the box" % button)

    def test_1_first_start_prompt_and_refused_store_stand_in_front_of_the_splash(self):
        ui, host = self.ui, self.host
        start = host.sync()
        splash = ui.dismiss_splash()
        box = self.box("Gryvel Idle user name", ["OK", "Cancel"])
        ui.shot("handle-prompt-screen")
        # The typing goes where a person clicks: into the box's text field, over the splash.
        self.click_over(box.edit, "text field", splash)
        ui.type_text(HANDLE)
        ui.key("Return")
        self.assert_owned_by(box, splash)

        told = self.box("Gryvel Idle 1.o", ["OK"])
        ui.shot("handle-not-stored-screen")
        self.assertEqual(told.texts, ["Your handle could not be stored in C:\\Windows\\Win.ini: Access denied."])
        self.assert_owned_by(told, splash)
        self.click_button_over(told, "OK", splash, "Gryvel Idle 1.o")
        # The rest goes on: the announcement names the answer, and the welcome window shows.
        host.wait_for(lambda r: r.kind == "say" and r.data.endswith(b"loaded By " + HANDLE.encode()), 20, start)
        ui.window("Form1")
        self.restore_profile()

    def test_2_recorder_save_error_stands_in_front_of_the_recorder(self):
        ui = self.ui
        ui.choose("idle", "Chat recorder Idle")
        form8 = ui.window("Form8")
        ui.click_control(form8, "SSCommand2")  # Save
        self.box("File Save", ["OK", "Cancel"])
        ui.type_text(harness.windows_path(self.session.artifacts / "no-such-folder" / "chat.txt"))
        ui.key("Return")
        error = self.box("File Save", ["OK"])
        time.sleep(0.3)
        ui.shot("save-error-screen")
        self.click_button_over(error, "OK", form8, "File Save")
        self.assert_owned_by(error, form8)
        self.assertTrue(error.owner_topmost, "the recorder floats above everything")
        # The recorder answers again: its Start button starts it.
        start = self.host.sync()
        ui.click_control(form8, "SSCommand1")
        self.host.wait_for(lambda r: r.kind == "say" and r.data.endswith(b"Chat Recorder Idler Started"), 20, start)
        ui.click_control(form8, "SSCommand1")  # Stop

    def test_3_exit(self):
        ui = self.ui
        ui.click_control(ui.window("Form8"), "SSCommand5")  # Exit(Back)
        ui.choose("misc", "Exit")
        self.assertEqual(ui.wait_ended(30), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
