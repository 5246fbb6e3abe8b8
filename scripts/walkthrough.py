#!/usr/bin/env python3
"""A short walk-through of Gryvel Idle against the stand-in host, played as a person plays it:
real clicks and keys on the program's windows (xdotool), on a virtual display when there is none.

    python3 scripts/walkthrough.py [--minutes M] [--skip-idle] [--handle NAME] [--out DIR] [--guide]

First start with the handle typed at the prompt; both menus popped up; Request Idle answered by
Ann; the chat recorder while Ann and Cy talk; a look at Advertise Idle; Regular Scroll Idle with
two lines; Chat Link Idle; the AFK machine while someone leaves a "/msg" in the room and sends an
instant message, answered once "Respond to IMs" is ticked; Stop; "Start by itself" ticked
for some idle minutes (default 1.2: one tick of each idler still running; the AFK machine starts
by itself after its minute, also with --skip-idle), then a click back and the summary of the time
away; Clear's question; then Exit. On the way, the boxes of Misc
options (Contact, greetz, Change Handle) and the recorder's Save; a second start then shows the
recorder's question about the record the first one left unsaved. The room's lines are printed as they arrive,
decoded, with their times, and so are the instant-message replies. A picture of every window,
cropped to it, goes into the folder named at the end, with the stand-in's transcript
(transcript.txt, transcript-readable.txt) and summary.json. These are the user's guide's
pictures: with --guide they replace docs/guide/; without, any that no longer match their window
(missing, of another size, or with more than a few pixels otherwise than the window shows now:
stale_pictures) are named, and summary.json lists them under "stale_pictures".

The handle stored in the Wine prefix is put back as it was at the end. Ctrl-C ends everything
the walk-through started. Exit code: 0 when the walk-through ran to its end, 1 when a step did not
happen (the reason is printed), 130 on Ctrl-C.
"""
import argparse
import json
import re
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
import gi_standin  # noqa: E402  (via harness: the stand-in's file formats)

FONT_TAG = b'<font face="Arial Narrow"'
# The chat client's main window: its pictures are cropped to it.
HOST_FRAME = "America  Online"
GUIDE_PICTURES = ROOT / "docs" / "guide"
# A window's room scanner starts reading after its start lines, from the room as it is then: a
# line said in the same instant may fall before it. Others speak this long after the last line.
SCANNER_SETTLES = 2.0
REASON = "out for lunch, back at 2"
# How long the AFK machine may take to start by itself after its 1 minute without input.
START_BY_ITSELF_WAIT = 150
RECORDER = "Chat recorder Idle"


class Printer:
    """One line at a time from two threads: the narration and the room."""

    def __init__(self):
        self.lock = threading.Lock()

    def __call__(self, text: str = "") -> None:
        with self.lock:
            print(text, flush=True)


def clock(t: float) -> str:
    return time.strftime("%H:%M:%S", time.localtime(t))


def readable_line(data: bytes) -> str:
    """A room line as a person reads it: the font tag the program puts before every line is
    markup, not text; the rest decoded from the host's code page."""
    name, _, text = data.partition(b"\t")
    if text.startswith(FONT_TAG + b">"):
        text = text[len(FONT_TAG) + 1:]
    return "%s %s" % (gi_standin.to_text(name), gi_standin.to_text(text))


class RoomFollower(threading.Thread):
    """Prints the room's lines and the instant-message traffic as the stand-in records them."""

    def __init__(self, host: "harness.Standin", out: Printer):
        super().__init__(daemon=True)
        self.host, self.out = host, out
        self.stop_event = threading.Event()

    def run(self) -> None:
        seen = 0
        while not self.stop_event.is_set():
            records = self.host.records()
            for r in records[seen:]:
                line = self.describe(r)
                if line:
                    self.out("  %s  %s" % (clock(r.time), line))
            seen = len(records)
            self.stop_event.wait(0.1)

    @staticmethod
    def describe(r: "harness.Record") -> str:
        caption = gi_standin.to_text(r.caption)
        if r.kind == "say":
            return "[%s] %s" % (caption, readable_line(r.data))
        if r.kind == "open" and r.data == b"im":
            return "(an instant message window opens: %s)" % caption
        if r.kind == "im-reply":
            return "(reply in %s) %s" % (caption, gi_standin.to_text(r.data))
        if r.kind == "close" and caption.lstrip().find("Instant Message") in (0, 1, 2):
            return "(%s closes)" % caption
        return ""

    def stop(self) -> None:
        self.stop_event.set()
        self.join(2)


class Walkthrough:
    def __init__(self, args, out: Printer):
        self.args, self.say = args, out
        self.folder = Path(args.out) if args.out else ROOT / "build" / "walkthrough" / time.strftime("%Y%m%d-%H%M%S")
        self.session = harness.WineSession("walkthrough", artifacts=self.folder)
        self.host = None
        self.ui = None
        self.follower = None
        self.saved_handle = None
        self.prefix = None
        self.shots = []

    # --- narration -----------------------------------------------------------------------
    def step(self, text: str) -> None:
        time.sleep(0.25)  # the room's lines so far are printed first
        self.say("> %s" % text)

    def shot(self, name: str, window) -> None:
        """A picture of one window, cropped to it."""
        self.ui.park_pointer()  # no hover help or tool tip in the picture
        time.sleep(0.3)  # the window has painted
        path = self.ui.shot(name, window, self.folder)
        if path:
            self.shots.append(path.name)

    def frame_extents(self, window) -> tuple:
        """(left, right, top, bottom): the title bar and borders the window manager draws."""
        try:
            out = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=self.session.env,
                                 capture_output=True, text=True, timeout=10).stdout
            values = tuple(int(v) for v in out.split("=", 1)[1].split(","))
            return values if len(values) == 4 else (0, 0, 0, 0)
        except (IndexError, ValueError, subprocess.TimeoutExpired, FileNotFoundError):
            return (0, 0, 0, 0)

    def absolute_geometry(self, window) -> dict:
        """Where the window's client area lies on the screen (xwininfo's absolute corner; under a
        window manager xdotool's place is its frame's)."""
        out = subprocess.run(["xwininfo", "-id", window], env=self.session.env, capture_output=True,
                             text=True, timeout=10).stdout
        fields = {"Absolute upper-left X": "X", "Absolute upper-left Y": "Y", "Width": "WIDTH", "Height": "HEIGHT"}
        g = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            if key in fields:
                g[fields[key]] = int(value)
        if len(g) != 4:
            raise gryvel_ui.UiError("no geometry for window %s" % window)
        return g

    def shot_as_seen(self, name: str, window) -> None:
        """A picture of the screen where a window lies with its title bar, cropped to it: what
        covers it (Gryvel Idle's windows stay on top) shows too, as a person sees it, where a
        picture of the window alone would be black."""
        self.ui.park_pointer()
        time.sleep(0.3)
        g = self.absolute_geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        path = self.folder / ("%s.png" % name)
        crop = "%dx%d+%d+%d" % (g["WIDTH"] + left + right, g["HEIGHT"] + top + bottom,
                                max(0, g["X"] - left), max(0, g["Y"] - top))
        try:
            ok = subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", str(path)],
                                env=self.session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=20).returncode == 0
        except (subprocess.TimeoutExpired, FileNotFoundError):
            ok = False
        if ok and path.exists():
            self.shots.append(path.name)

    # --- the walk ------------------------------------------------------------------------
    def run(self) -> None:
        self.folder.mkdir(parents=True, exist_ok=True)
        self.step("starts Wine (its first start makes its prefix, build/wineprefix: some 15 s)")
        self.session.start()
        self.step("Wine session on display %s" % self.session.env["DISPLAY"])
        self.prefix = Path(self.session.env["WINEPREFIX"])
        self.saved_handle = gryvel_ui.profile_handle(self.prefix)
        gryvel_ui.remove_profile_handle(self.prefix)  # a first start
        self.host = self.session.start_standin(screen_name=self.args.handle, room="Lobby", name="standin")
        self.step("the stand-in host is up: chat room \"Lobby\", screen name %s" % self.args.handle)
        self.follower = RoomFollower(self.host, self.say)
        self.follower.start()
        ui = self.ui = gryvel_ui.GryvelUI(self.session, timeout=30)
        ui.start()
        self.summary_pids = [self.host.process.pid, ui.process.pid]

        splash = ui.window("frmSplash", 90)
        self.shot("01-splash", splash)
        self.step("clicks the splash")
        ui.dismiss_splash()
        self.shot_as_seen("02-handle-prompt", ui.window("Gryvel Idle user name"))
        self.step("types the handle %r at the prompt and presses Return" % self.args.handle)
        ui.answer_input_box("Gryvel Idle user name", self.args.handle)
        welcome = ui.window("Form1")
        self.host.wait_for(lambda r: r.kind == "say" and b"loaded By" in r.data, 30)
        self.shot("03-welcome", welcome)
        for name, which in (("04-idle-options-menu", "idle"), ("05-misc-options-menu", "misc")):
            self.step("%s: the menu pops up" % ("Idle Options" if which == "idle" else "Misc options"))
            menu = ui.open_menu(which)
            self.shot(name, menu)
            ui.key("Escape")
            ui.wait_menu_closed(menu)
        self.misc_boxes()

        self.step("Idle Options > Request Idle; an item and the answer to look for; Start")
        ui.choose("idle", "Request Idle")
        form7 = ui.window("Form7")
        ui.type_into(form7, "Text1", "a map")
        ui.type_into(form7, "Text2", "yes")
        mark = self.host.sync()
        ui.click_control(form7, "SSCommand1")
        self.wait_lines(mark, 3)
        time.sleep(SCANNER_SETTLES)
        self.step("Ann answers")
        mark = self.host.sync()
        self.host.say("Ann", "YES")
        self.wait_lines(mark, 3)
        self.wait_window_holds("Form7", "listbox", b"Ann")
        self.shot("06-request-idle", form7)
        self.step("Stop; Exit(Back)")
        ui.click_control(form7, "SSCommand1")
        ui.click_control(form7, "SSCommand3")
        ui.window("Form1")

        self.step("Idle Options > Chat recorder Idle; Start while Ann and Cy talk")
        ui.choose("idle", "Chat recorder Idle")
        form8 = ui.window("Form8")
        mark = self.host.sync()
        ui.click_control(form8, "SSCommand1")
        self.wait_lines(mark, 2)
        time.sleep(SCANNER_SETTLES)
        mark = self.host.sync()
        self.host.say("Ann", "anyone up for a game later?")
        self.host.say("Cy", "count me in")
        self.wait_lines(mark, 2)
        self.wait_window_holds("Form8", "edit", b"count me in")
        self.shot("07-chat-recorder", form8)
        self.step("Stop; Save asks for a file name; Cancel: the record stays unsaved")
        ui.click_control(form8, "SSCommand1")
        ui.click_control(form8, "SSCommand2")
        self.shot_as_seen("18-save", ui.window("File Save"))
        ui.key("Escape")
        ui.wait_gone("File Save")
        self.step("Exit(Back)")
        ui.click_control(form8, "SSCommand5")
        ui.window("Form1")

        self.step("Idle Options > Advertise Idle: a look, no Start; Exit(Back)")
        ui.choose("idle", "Advertise Idle")
        form6 = ui.window("Form6")
        self.shot("08-advertise-idle", form6)
        ui.click_control(form6, "SSCommand3")
        ui.window("Form1")

        self.step("Idle Options > Regular Scroll Idle; two lines; Start")
        ui.choose("idle", "Regular Scroll Idle")
        form5 = ui.window("Form5")
        ui.type_into(form5, "Text1", "gone fishing")
        ui.type_into(form5, "Text2", "leave a /msg, I read them later")
        mark = self.host.sync()
        ui.click_control(form5, "Command1")
        self.wait_lines(mark, 4)
        self.shot("09-regular-scroll-idle", form5)
        self.step("Exit(Back): the idler keeps running")
        ui.click_control(form5, "SSCommand1")
        ui.window("Form1")

        self.step("Idle Options > Chat Link Idle; a link; Start")
        ui.choose("idle", "Chat Link Idle")
        form4 = ui.window("Form4")
        ui.type_into(form4, "Text1", "http://example.com/gryvel")
        ui.type_into(form4, "Text2", "my page")
        mark = self.host.sync()
        ui.click_control(form4, "Command1")
        self.wait_lines(mark, 3)
        self.shot("10-chat-link-idle", form4)
        ui.click_control(form4, "SSCommand1")
        ui.window("Form1")

        self.step("Idle Options > Chat/IM AFK machine; a reason; ticks \"Respond to IMs\"; Start")
        ui.choose("idle", "Chat/IM AFK machine")
        form3 = ui.window("Form3")
        ui.type_into(form3, "Text1", REASON)
        ui.click_control(form3, "Check1")
        mark = self.host.sync()
        ui.click_control(form3, "SSCommand1")
        self.wait_lines(mark, 3)
        self.step("Ann leaves a message in the room")
        mark = self.host.sync()
        self.host.say("Ann", "/msg call me when you are back")
        self.wait_lines(mark, 3)
        self.step("Cy sends an instant message")
        mark = self.host.sync()
        self.host.instant_message("Cy", "are you there?")
        opened = self.host.wait_for(lambda r: r.kind == "open" and r.data == b"im", 15, mark)
        # Once the reply is in: before it, the picture would show the conversation with or
        # without the reply, as the machine's tick fell.
        self.host.wait_for(lambda r: r.kind == "im-reply", 20, mark)
        self.shot_as_seen("11-instant-message", ui.window(HOST_FRAME))
        self.host.wait_for(lambda r: r.kind == "close" and r.caption == opened.caption, 20, mark)
        self.shot("12-afk-machine", form3)

        self.step("Stop")
        ui.click_control(form3, "SSCommand3")

        minutes = 0 if self.args.skip_idle else self.args.minutes
        self.step("ticks \"Start by itself when I am away for\" 1 minute; no key or mouse from here")
        ui.type_into(form3, "Text2", "1")
        ui.click_control(form3, "Check2")
        self.ui.park_pointer()
        if minutes > 0:
            self.step("idles for %g minutes (the idlers tick once a minute)" % minutes)
            deadline = time.monotonic() + minutes * 60
            while time.monotonic() < deadline:
                if not ui.running():
                    raise gryvel_ui.UiError("the program ended while idling")
                time.sleep(min(1.0, max(0.0, deadline - time.monotonic())))
        # Also without the idle minutes: its minute away is the least it waits.
        self.wait_window_holds("Form3", "edit", b"Started by itself", timeout=START_BY_ITSELF_WAIT)
        self.step("the AFK machine has started by itself")
        self.shot("19-afk-started-by-itself", form3)
        self.shot_as_seen("13-chat-room", ui.window(HOST_FRAME))
        self.step("back: a click stops it again (and takes the tick off); the summary of the time away")
        ui.click_control(form3, "Check2")
        self.wait_window_holds("Form3", "edit", b"Away:")
        self.shot("20-afk-summary", form3)
        self.step("Clear: the question first, answered No")
        ui.click_control(form3, "SSCommand5")
        self.shot_as_seen("21-clear-question", ui.window("Gryvel Idle 1.o"))
        ui.key("Return")  # No is the default: nothing is cleared
        ui.wait_gone("Gryvel Idle 1.o")
        self.step("Exit (back), then Misc options > Exit")
        ui.click_control(form3, "SSCommand2")
        ui.window("Form1")
        ui.choose("misc", "Exit")
        code = ui.wait_ended(30)
        if code is None:
            raise gryvel_ui.UiError("the program did not end after Exit")
        self.step("Gryvel Idle has ended (exit code %d)" % code)
        self.second_start()

    def misc_boxes(self) -> None:
        """The boxes of the Misc options menu: Contact, greetz, Change Handle and its answer."""
        ui = self.ui
        for caption, title, name in (("Contact MoRV", " How to contact MoRV", "14-contact"),
                                     ("greetz", "Greetz", "15-greetz")):
            self.step("Misc options > %s" % caption)
            ui.choose("misc", caption)
            self.shot_as_seen(name, ui.window(title))
            ui.dismiss_message_box(title)
        self.step("Misc options > Change Handle; the same handle again")
        ui.choose("misc", "Change Handle")
        box = ui.window("Gryvel Idle user name")
        self.shot_as_seen("16-change-handle", box)
        ui.answer_input_box("Gryvel Idle user name", self.args.handle)
        self.shot_as_seen("17-handle-changed", ui.window("Gryvel Idle 1.o"))
        ui.dismiss_message_box("Gryvel Idle 1.o")

    def second_start(self) -> None:
        """The next start: the chat recorder offers back the record that was never saved."""
        ui = self.ui
        self.step("starts Gryvel Idle again; Idle Options > Chat recorder Idle")
        ui.start()
        self.summary_pids.append(ui.process.pid)
        ui.dismiss_splash()
        ui.window("Form1")
        ui.choose("idle", "Chat recorder Idle")
        form8 = ui.window("Form8")
        offer = self.box_beside(form8, RECORDER)
        self.shot_as_seen("22-unsaved-record", offer)
        self.step("No: the unsaved record goes; Exit(Back), then Misc options > Exit")
        ui.key("Return")
        deadline = time.monotonic() + 20
        while self.box_beside(form8, RECORDER, wait=False):
            if time.monotonic() >= deadline:
                raise gryvel_ui.UiError("the unsaved record's question stayed up")
            time.sleep(0.1)
        ui.click_control(form8, "SSCommand5")
        ui.window("Form1")
        ui.choose("misc", "Exit")
        if ui.wait_ended(30) is None:
            raise gryvel_ui.UiError("the program did not end after Exit")

    def box_beside(self, form_window, title: str, wait: bool = True):
        """A box titled like its window (the recorder's question): the visible window of that
        name that is not the window itself."""
        deadline = time.monotonic() + (30 if wait else 0)
        while True:
            found = [w for w in self.ui._search("--onlyvisible", "--name", "^%s$" % re.escape(title))
                     if w != form_window]
            if found or not wait:
                return found[0] if found else None
            if time.monotonic() >= deadline:
                raise gryvel_ui.UiError("no box %r showed beside its window" % title)
            time.sleep(0.1)

    def copy_to_guide(self) -> None:
        """docs/guide/ holds exactly this walk's pictures afterwards: a picture no longer made goes."""
        guide = GUIDE_PICTURES
        guide.mkdir(parents=True, exist_ok=True)
        for old in guide.glob("*.png"):
            if old.name not in self.shots:
                old.unlink()
        for name in self.shots:
            (guide / name).write_bytes((self.folder / name).read_bytes())
        self.say("Pictures for the user's guide: %s (%d)" % (guide, len(self.shots)))

    def stale_pictures(self) -> list:
        return stale_pictures(self.shots, self.folder)

    def wait_window_holds(self, form: str, control_class: str, text: bytes, timeout: float = 20) -> None:
        """Waits until a control of that class on the form shows `text` (in its text or a list entry)."""
        deadline = time.monotonic() + timeout
        while True:
            for cls, shown, items in self.ui.peek(form):
                if cls.lower() == control_class and (text in shown or any(text in i for i in items)):
                    return
            if time.monotonic() >= deadline:
                raise gryvel_ui.UiError("%s never showed %r" % (form, text))
            time.sleep(0.3)

    def wait_lines(self, start: int, count: int, timeout: float = 30) -> None:
        deadline = time.monotonic() + timeout
        while len([r for r in self.host.records()[start:] if r.kind == "say"]) < count:
            if time.monotonic() >= deadline:
                raise gryvel_ui.UiError("expected %d room lines" % count)
            time.sleep(0.05)

    # --- the end -------------------------------------------------------------------------
    def finish(self, outcome: str) -> None:
        """Ends everything started, puts the stored handle back and writes the summary."""
        if self.follower:
            time.sleep(0.3)
            self.follower.stop()
        pids = getattr(self, "summary_pids", [])
        records = []
        if self.host:
            self.host.stop()
            records = self.host.records()
            (self.folder / "transcript.txt").write_bytes(self.host.transcript.read_bytes()
                                                        if self.host.transcript.exists() else b"")
            (self.folder / "transcript-readable.txt").write_text(
                "\n".join(gi_standin.readable(r) for r in records) + "\n", encoding="utf-8")
        self.session.stop()
        if self.prefix is not None:
            if self.saved_handle is None:
                gryvel_ui.remove_profile_handle(self.prefix)
            else:
                gryvel_ui.set_profile_handle(self.prefix, self.saved_handle.decode("cp1252"))
        (self.folder / "summary.json").write_text(json.dumps(
            {"outcome": outcome, "pids": pids, "screenshots": self.shots,
             "stale_pictures": self.stale_pictures() if outcome == "done" else [], "room_lines": len(
                [r for r in records if r.kind == "say"])}, indent=1) + "\n")
        self.say()
        self.say("Screenshots, transcript and logs: %s" % self.folder)


# Two pictures of one window show the same when at most this share of their pixels differ by more
# than the fuzz: the edges of letters smoothed a shade otherwise are no change, a word or a box
# that changed is (two runs of the walk here make the very same pixels).
PICTURE_FUZZ = "10%"
PICTURE_TOLERANCE = 0.001
# The pictures that show the time of day ("HH:MM" in the account's rows, the unsaved record's
# hours), with how many times each shows: a walk at another hour shows other digits there, so each
# may differ by up to CLOCK_PIXELS more. Every other picture is held to the tolerance alone.
# CLOCK_PIXELS is a time whose every digit changed, at the worst: 17:30 against 20:41 in the
# windows' face differs by 81 pixels (the unsaved record's box, measured), and the worst pair of
# times (each digit against its most unlike one, the hours' tens only 0-2, the minutes' 0-5)
# differs by 146 / 123 of that pair's pixels in the face's font drawn alone: 96.
CLOCK_TEXTS = {"11-instant-message.png": 3, "12-afk-machine.png": 3, "19-afk-started-by-itself.png": 5, "20-afk-summary.png": 6,
               "22-unsaved-record.png": 2}
CLOCK_PIXELS = 100


def differing_pixels(a: Path, b: Path) -> int:
    """How many pixels of two pictures of one size differ by more than the fuzz (ImageMagick's
    `compare -metric AE`); -1 when they cannot be compared."""
    try:
        run = subprocess.run(["compare", "-metric", "AE", "-fuzz", PICTURE_FUZZ, str(a), str(b), "null:"],
                             capture_output=True, text=True, timeout=60)
    except (OSError, subprocess.TimeoutExpired):
        return -1
    if run.returncode not in (0, 1):
        return -1
    try:
        return int(float(run.stderr.split()[0]))
    except (IndexError, ValueError):
        return -1


def stale_pictures(shots, folder: Path, guide: Path = GUIDE_PICTURES) -> list:
    """How `guide` differs from the pictures `shots` of the walk in `folder`: a picture missing,
    no longer made, of another size than its window now, or showing it otherwise."""
    problems = []
    committed = {p.name for p in guide.glob("*.png")}
    for name in shots:
        if name not in committed:
            problems.append("docs/guide/%s is missing" % name)
            continue
        now, kept = png_size(folder / name), png_size(guide / name)
        if now != kept:
            problems.append("docs/guide/%s is %dx%d, its window is now %dx%d" % (name, *kept, *now))
            continue
        differing = differing_pixels(folder / name, guide / name)
        allowed = int(PICTURE_TOLERANCE * now[0] * now[1]) + CLOCK_TEXTS.get(name, 0) * CLOCK_PIXELS
        if differing < 0:
            problems.append("docs/guide/%s could not be compared with its window now" % name)
        elif differing > allowed:
            problems.append("docs/guide/%s shows another window: %d of its %d pixels differ (at most %d may)"
                            % (name, differing, now[0] * now[1], allowed))
    problems += ["docs/guide/%s is no longer made" % name for name in sorted(committed - set(shots))]
    return problems


def png_size(path: Path) -> tuple:
    """(width, height) from a PNG file's header."""
    head = path.read_bytes()[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return (0, 0)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def parse(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--minutes", type=float, default=1.2,
                   help="minutes to idle before Exit (default 1.2: one tick of each idler)")
    p.add_argument("--skip-idle", action="store_true", help="no idle minutes (the AFK machine's minute before it starts by itself stays)")
    p.add_argument("--handle", default="Zed", help="the handle typed at the first start (default Zed)")
    p.add_argument("--out", help="the folder for screenshots and the transcript")
    p.add_argument("--guide", action="store_true",
                   help="copy the pictures into docs/guide/ for the user's guide (replacing what is there)")
    args = p.parse_args(argv)
    if not 0 <= args.minutes <= 600:
        p.error("--minutes must be between 0 and 600")
    if not args.handle.isascii() or not args.handle.strip():
        p.error("--handle must be plain ASCII text")
    return args


def main(argv) -> int:
    args = parse(argv)
    out = Printer()
    walk = Walkthrough(args, out)

    def terminate(signum, frame):
        raise KeyboardInterrupt
    signal.signal(signal.SIGTERM, terminate)
    outcome, code = "done", 0
    try:
        walk.run()
    except KeyboardInterrupt:
        outcome, code = "interrupted", 130
        out("\ninterrupted: ending the program and the stand-in")
    except Exception as e:  # noqa: BLE001  (any failure still ends what was started)
        outcome, code = "failed: %s" % e, 1
        out("\nthe walk-through stopped: %s: %s" % (type(e).__name__, e))
        if walk.ui is not None:
            walk.ui.shot("failure", None, walk.folder)  # the whole screen as it was
    finally:
        signal.signal(signal.SIGINT, signal.SIG_IGN)  # a second Ctrl-C must not cut the clean-up short
        try:
            walk.finish(outcome)
        finally:
            signal.signal(signal.SIGINT, signal.default_int_handler)
    if code == 0 and args.guide:
        walk.copy_to_guide()  # only pictures of a whole walk
    elif code == 0:
        stale = walk.stale_pictures()
        for problem in stale:
            out("the user's guide's pictures are out of date: %s" % problem)
        if stale:
            out("make them again with: bash scripts/run.sh --guide")
    return code


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
