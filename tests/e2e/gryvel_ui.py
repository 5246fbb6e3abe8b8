"""Gryvel Idle driven as a person drives it: xdotool clicks and keys on its real windows, on the
display of a harness.WineSession. Nothing here calls into the program.

    ui = GryvelUI(session)
    ui.start()                              # gryvel-idle.exe; ended by session.stop()
    ui.dismiss_splash()                     # a click on the splash
    ui.answer_input_box("Gryvel Idle user name", "Zed")
    welcome = ui.window("Form1")
    ui.choose("idle", "Regular Scroll Idle")
    form5 = ui.window("Form5")
    ui.type_into(form5, "Text1", "first line")
    ui.click_control(form5, "Command1")
    ui.shot("form5", form5)                 # the window alone, into the session's artifacts

The program's forms are found by their design names ("Form5"), which each form's window carries
as a property that a small Windows helper reads (tests/e2e/WindowPeek.cpp, "forms"), never by
the title a person reads; boxes and other programs' windows are found by their names. The
places of the controls and the menus' items come from the program's own form definitions, which
a small tool built from them prints (tests/e2e/FormMap.cpp; positions in twips, 15 to a pixel at
96 dots per inch), so a control that moves there moves here too. Every wait is bounded.
"""
import ctypes
import itertools
import json
import os
import re
import subprocess
import time
from pathlib import Path
from typing import Dict, List, Optional, Sequence, Tuple

import harness

TWIPS_PER_PIXEL = 15
# The forms are bordered popup windows: their client area starts one pixel inside the frame
# that the X server knows.
BORDER = 1

Rect = Tuple[int, int, int, int]

# Every X window of the program carries this WM_CLASS name (Wine names it after the exe).
PROGRAM_CLASS = r"^gryvel-idle\.exe$"
# The menus that the welcome window's areas pop up, by their design names.
MENUS = {"idle": "mnu_iDLEOPTION", "misc": "mnu_misc"}

_form_map: Optional[Dict[str, object]] = None


def form_map(session: "harness.WineSession") -> Dict[str, object]:
    """The program's forms as they are defined: {"forms": {design name: {"client": [w, h],
    "controls": {name: [left, top, width, height]}}}, "menus": {design name: [captions]}}, in
    twips; read once per process from tests/e2e/FormMap.cpp's tool."""
    global _form_map
    if _form_map is None:
        run = session.run_program(harness.build_dir() / "tests" / "e2e" / "e2e_forms.exe", timeout=60,
                                  log="e2e_forms")
        if run.returncode != 0:
            raise UiError("cannot read the program's forms: %s" % run.tail(5))
        _form_map = json.loads(run.output[run.output.index("{"):])
    return _form_map


def rect_centre_pixels(rect: Rect) -> Tuple[int, int]:
    left, top, width, height = rect
    return (round((left + width / 2) / TWIPS_PER_PIXEL), round((top + height / 2) / TWIPS_PER_PIXEL))


def remove_user_settings(prefix: Path) -> None:
    """Drops what earlier runs kept in the user's own folder (the settings, the away account, a
    chat log never saved), so that each test starts with empty boxes whatever ran before it in
    the prefix."""
    for folder in (Path(prefix) / "drive_c" / "users").glob("*/AppData/Roaming/Gryvel Idle"):
        for name in ("settings.ini", "away.journal", harness.UNSAVED_CHAT_LOG):
            (folder / name).unlink(missing_ok=True)


def remove_profile_handle(prefix: Path) -> None:
    """Makes the next start a first run: drops the [what] section from the prefix's win.ini, and
    the user's own settings."""
    remove_user_settings(prefix)
    ini = Path(prefix) / "drive_c" / "windows" / "win.ini"
    if not ini.exists():
        return
    kept, skipping = [], False
    for line in ini.read_bytes().splitlines(keepends=True):
        stripped = line.strip()
        if stripped.startswith(b"[") and stripped.endswith(b"]"):
            skipping = stripped[1:-1].strip().lower() == b"what"
        if not skipping:
            kept.append(line)
    ini.write_bytes(b"".join(kept))


def set_profile_handle(prefix: Path, handle: str) -> None:
    """Stores a handle as an earlier run would have, so that the next start asks nothing."""
    remove_profile_handle(prefix)
    ini = Path(prefix) / "drive_c" / "windows" / "win.ini"
    ini.parent.mkdir(parents=True, exist_ok=True)
    text = ini.read_bytes() if ini.exists() else b""
    if text and not text.endswith(b"\n"):
        text += b"\r\n"
    ini.write_bytes(text + b"[what]\r\nwhat=" + handle.encode("cp1252") + b"\r\n")


def profile_handle(prefix: Path) -> Optional[bytes]:
    """The stored handle (section [what], key what) as the profile file holds it, or None."""
    ini = Path(prefix) / "drive_c" / "windows" / "win.ini"
    if not ini.exists():
        return None
    section = None
    for line in ini.read_bytes().splitlines():
        stripped = line.strip()
        if stripped.startswith(b"[") and stripped.endswith(b"]"):
            section = stripped[1:-1].strip().lower()
        elif section == b"what" and b"=" in stripped:
            key, _, value = stripped.partition(b"=")
            if key.strip().lower() == b"what":
                return value
    return None


class UiError(AssertionError):
    """Something a person would have seen did not appear (or did not go) in time."""


class GryvelUI:
    def __init__(self, session: "harness.WineSession", timeout: float = 20):
        self.session = session
        self.timeout = timeout
        self.process: Optional[subprocess.Popen] = None
        self.exe = harness.program_exe()
        # X window id -> design name of the form it shows, "" for the program's other windows
        # (menus, boxes). An X window shows one Windows window for its whole life, so this is
        # read again only when a window not seen before appears.
        self._form_of: Dict[str, str] = {}

    # --- the program ---------------------------------------------------------------------
    def start(self, env: Optional[Dict[str, str]] = None, cwd: Optional[Path] = None) -> subprocess.Popen:
        self.process = self.session.spawn(self.exe, [], env=env, log="gryvel-idle", cwd=cwd)
        return self.process

    def running(self) -> bool:
        return self.process is not None and self.process.poll() is None

    def wait_ended(self, timeout: float = 20) -> Optional[int]:
        """The program's exit code once it has ended by itself; None when it is still running."""
        if self.process is None:
            return None
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def start_to_welcome(self, handle: Optional[str] = None, env: Optional[Dict[str, str]] = None) -> str:
        """Starts the program and clicks the splash; with a `handle`, answers the first-run
        prompt with it. Returns the welcome window once it shows."""
        if self.process is None or not self.running():
            self.start(env)
        self.dismiss_splash()
        if handle is not None:
            self.answer_input_box("Gryvel Idle user name", handle)
        return self.window("Form1")

    # --- windows -------------------------------------------------------------------------
    def _x(self, *args: str, timeout: float = 10) -> subprocess.CompletedProcess:
        """xdotool on the session's display; a call that hangs is a failure, not a hang."""
        try:
            return self.session.xdotool(*args, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise UiError("xdotool %s did not return" % " ".join(args[:2]))

    def _search(self, *args: str) -> List[str]:
        try:
            return self.session.xdotool("search", *args).stdout.split()
        except subprocess.TimeoutExpired:
            return []

    def forms(self) -> List[Dict[str, object]]:
        """The program's form windows as the helper reads them: name, X window id ("0" before the
        first show), visible, minimised, title (the text a person reads) and enabled."""
        run = self._peek_tool(["forms"], "e2e_peek-forms")
        out = []
        for line in run.output.splitlines():
            fields = line.split()
            if len(fields) == 7 and fields[0] == "form":
                out.append({"name": fields[1], "x": fields[2], "visible": fields[3] == "1",
                            "minimised": fields[4] == "1", "title": _unhex(fields[5]).decode("cp1252"),
                            "enabled": fields[6] == "1"})
        return out

    def _program_windows(self) -> List[str]:
        return self._search("--onlyvisible", "--classname", PROGRAM_CLASS)

    def _learn_forms(self, shown: Sequence[str]) -> None:
        for f in self.forms():
            if f["x"] != "0":
                self._form_of[str(f["x"])] = str(f["name"])
        for w in shown:
            self._form_of.setdefault(w, "")

    def form_name(self, window: str) -> str:
        """The design name of the form an X window shows ("" for any other window)."""
        if window not in self._form_of:
            self._learn_forms([window])
        return self._form_of.get(window, "")

    def find(self, name: str) -> Optional[str]:
        """A visible window of form `name` (a design name such as "Form5"), or a visible window
        whose name is exactly `name`; None when there is none."""
        if name not in form_map(self.session)["forms"]:
            found = self._search("--onlyvisible", "--name", "^%s$" % re.escape(name))
            return found[0] if found else None
        shown = self._program_windows()
        if any(w not in self._form_of for w in shown):
            self._learn_forms(shown)
        found = [w for w in shown if self._form_of.get(w) == name]
        return found[0] if found else None

    def window(self, name: str, timeout: Optional[float] = None) -> str:
        """Waits for a visible window named exactly `name`; its id."""
        deadline = time.monotonic() + (self.timeout if timeout is None else timeout)
        while True:
            found = self.find(name)
            if found:
                return found
            if self.process is not None and self.process.poll() is not None:
                raise UiError("the program ended (exit code %s) before window %r showed"
                              % (self.process.returncode, name))
            if time.monotonic() >= deadline:
                raise UiError("window %r did not show within the wait" % name)
            time.sleep(0.05)

    def wait_gone(self, name: str, timeout: Optional[float] = None) -> None:
        deadline = time.monotonic() + (self.timeout if timeout is None else timeout)
        while self.find(name):
            if time.monotonic() >= deadline:
                raise UiError("window %r is still showing" % name)
            time.sleep(0.05)

    def geometry(self, window: str) -> Dict[str, int]:
        out = self._x("getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return {k: int(v) for k, v in values.items() if k in ("X", "Y", "WIDTH", "HEIGHT")}

    def _unnamed_windows(self) -> set:
        return set(self._search("--onlyvisible", "--name", "^$"))

    # --- a person's hands ----------------------------------------------------------------
    def click(self, window: str, x: int, y: int, button: int = 1) -> None:
        """A click at (x, y) of the window's client area, in pixels."""
        self._x("mousemove", "--window", window, str(x + BORDER), str(y + BORDER))
        time.sleep(0.05)
        self._x("click", str(button))

    def park_pointer(self) -> None:
        """Moves the pointer to the screen's bottom-right corner, away from every window."""
        self._x("mousemove", "1270", "1010")

    def rects(self, form: str) -> Dict[str, Rect]:
        """The controls of a form, name to (left, top, width, height) in twips."""
        return {name: tuple(r) for name, r in form_map(self.session)["forms"][form]["controls"].items()}

    def click_control(self, window: str, control: str, form: Optional[str] = None) -> None:
        """A click in the middle of a control (or hot area) of a form."""
        form = form or self.form_name(window)
        x, y = rect_centre_pixels(self.rects(form)[control])
        self.click(window, x, y)

    def type_text(self, text: str) -> None:
        if text:
            self._x("type", "--delay", "20", "--", text, timeout=10 + len(text) * 0.1)

    def key(self, *keys: str) -> None:
        for k in keys:
            self._x("key", k)
            time.sleep(0.03)

    def type_into(self, window: str, control: str, text: str, form: Optional[str] = None) -> None:
        """Clicks into a text box, clears what it held and types `text`."""
        self.click_control(window, control, form)
        time.sleep(0.1)
        self.key("ctrl+End", "ctrl+shift+Home", "Delete")
        self.type_text(text)

    # --- boxes and menus -----------------------------------------------------------------
    def answer_input_box(self, title: str, answer: str, timeout: Optional[float] = None) -> None:
        """Waits for the program's input box titled `title`, types the answer and presses Return."""
        box = self.window(title, timeout)
        self._x("windowactivate", box)
        time.sleep(0.2)
        self.type_text(answer)
        self.key("Return")
        self.wait_gone(title)

    def dismiss_message_box(self, title: str, timeout: Optional[float] = None) -> None:
        box = self.window(title, timeout)
        self._x("windowactivate", box)
        time.sleep(0.2)
        self.key("Return")
        self.wait_gone(title)

    def dismiss_splash(self, by_key: Optional[str] = None) -> str:
        """A click on the splash (or a character key); the splash's window id."""
        splash = self.window("frmSplash", 60)
        if by_key:
            self._x("windowactivate", splash)
            time.sleep(0.2)
            self.key(by_key)
        else:
            geometry = self.geometry(splash)
            self.click(splash, geometry["WIDTH"] // 2, geometry["HEIGHT"] // 3)
        return splash

    def open_menu(self, which: str) -> str:
        """Clicks the welcome window's menu area ("idle" or "misc"); the pop-up's window id."""
        welcome = self.window("Form1")
        before = self._unnamed_windows()
        area = "Label3" if which == "idle" else "Label4"
        self.click_control(welcome, area, "Form1")
        start = time.monotonic()
        deadline = start + self.timeout
        clicked_again = False
        while time.monotonic() < deadline:
            for w in self._unnamed_windows() - before:
                g = self.geometry(w)
                if g.get("WIDTH", 0) > 40 and g.get("HEIGHT", 0) > 40:
                    return w
            # A click that X or Wine lost (seen about once in a few hundred under Wine, the cause
            # not yet found): a person clicks again. Once only, and said, so it stays visible.
            if not clicked_again and time.monotonic() - start > 5:
                clicked_again = True
                print("open_menu: no %s menu 5 s after the click; clicking once more" % which, flush=True)
                self.click_control(welcome, area, "Form1")
            time.sleep(0.05)
        raise UiError("the %s menu did not pop up (%s)" % (which, self._why_no_menu(which, welcome, area)))

    def _why_no_menu(self, which: str, welcome: str, area: str) -> str:
        """What the screen and the system held when a click brought up no menu, printed and
        summed up for the failure: the forms, the window thread's input, where the click's point
        goes, the windows shown and a picture of the screen."""
        shot = self.session.screenshot("menu-did-not-pop-up-%s" % which)
        forms = ["%s%s%s" % (f["name"], "" if f["visible"] else " hidden", "" if f["enabled"] else " DISABLED")
                 for f in self.forms()]
        print("open_menu: the forms then: %s" % forms, flush=True)
        gui = self._peek_tool(["gui"], "e2e_peek-gui").output.strip()
        print("open_menu: the window thread then: %s; the pointer %s"
              % (gui, _pointer_grab(self.session.env.get("DISPLAY", ""))), flush=True)
        g = self.geometry(welcome)
        x, y = rect_centre_pixels(self.rects("Form1")[area])
        point = (g["X"] + BORDER + x, g["Y"] + BORDER + y)
        at = self._peek_tool(["at", str(point[0]), str(point[1])], "e2e_peek-at").output
        print("open_menu: the click's point %r goes to: %s" % (point, "; ".join(at.splitlines())), flush=True)
        shown = ["%s %r %s" % (w, self.form_name(w), self.geometry(w)) for w in self._search("--onlyvisible", "--name", ".*")]
        return "focus on %s; the screen: %s; windows shown: %s" % (self._x("getwindowfocus").stdout.strip(), shot,
                                                                   "; ".join(shown))

    def open_menu_for_keys(self, which: str) -> str:
        """Pops up a menu to be worked with keys: the keys go once the welcome window has the
        keyboard's focus, for a key sent before then goes elsewhere (seen under load)."""
        menu = self.open_menu(which)
        time.sleep(0.2)
        self.wait_focus(self.window("Form1"))
        return menu

    def choose(self, which: str, caption: str, shot: Optional[str] = None) -> None:
        """Pops up a menu and chooses the item whose caption starts with `caption`, with the
        keyboard (Down ... Return), as a person may."""
        items = form_map(self.session)["menus"][MENUS[which]]
        selectable = [c for c in items if c != "-"]
        index = next(i for i, c in enumerate(selectable) if c.startswith(caption))
        for attempt in (1, 2):
            menu = self.open_menu_for_keys(which)
            self.key(*["Down"] * (index + 1))
            if shot:
                self.shot(shot)
            self.key("Return")
            # A program busy in a handler answers its menu late: the full wait first. A menu still
            # up after it lost a key on its way (seen under load: the Down went elsewhere and the
            # Return found nothing chosen): a person closes it and chooses again, once.
            if attempt == 2 or self.wait_menu_closed(menu, raise_error=False):
                break
            print("choose: the %s menu still up %d s after %r was chosen; Escape, and choosing again"
                  % (which, self.timeout, caption), flush=True)
            self.key("Escape")
            self.wait_menu_closed(menu)
        self.wait_menu_closed(menu)

    def wait_focus(self, window: str, timeout: float = 5) -> bool:
        """Waits until the keyboard's focus is on `window`, as a person looks before typing;
        False, and the window given the focus, when the window manager has not moved it there
        by then."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self._x("getwindowfocus").stdout.strip() == window:
                return True
            time.sleep(0.05)
        print("wait_focus: the focus is not on window %s after %d s; giving it the focus" % (window, timeout),
              flush=True)
        self._x("windowfocus", window)
        time.sleep(0.2)
        return False

    def menu_showing(self, menu: str) -> bool:
        return menu in self._unnamed_windows()

    def wait_menu_closed(self, menu: str, raise_error: bool = True) -> bool:
        deadline = time.monotonic() + self.timeout
        while self.menu_showing(menu):
            if time.monotonic() >= deadline:
                if raise_error:
                    raise UiError("the menu stayed up")
                return False
            time.sleep(0.05)
        return True

    # --- reading the screen ----------------------------------------------------------------
    def _peek_tool(self, args: Sequence[str], log: str) -> "harness.ProgramRun":
        """The small Windows program that reads the program's windows (tests/e2e/WindowPeek.cpp)."""
        return self.session.run_program(harness.build_dir() / "tests" / "e2e" / "e2e_peek.exe", list(args), timeout=30,
                                        log=log)

    def peek(self, name: str) -> List[Tuple[str, bytes, List[bytes]]]:
        """The children of the window named `name` as (class, text, list entries), exact ANSI
        bytes, read by a small Windows program (tests/e2e/WindowPeek.cpp)."""
        run = self._peek_tool(["window", name], "e2e_peek")
        if run.returncode != 0:
            raise UiError("cannot read window %r: %s" % (name, run.tail(5)))
        children: List[Tuple[str, bytes, List[bytes]]] = []
        for line in run.output.splitlines():
            fields = line.split()
            if len(fields) == 3 and fields[0] == "child":
                children.append((fields[1], _unhex(fields[2]), []))
            elif len(fields) == 3 and fields[0] == "item" and children:
                children[-1][2].append(_unhex(fields[2]))
        return children

    def clipboard(self) -> Optional[bytes]:
        """The clipboard's plain text (ANSI bytes), or None when it holds none."""
        run = self._peek_tool(["clipboard"], "e2e_peek-clipboard")
        for line in run.output.splitlines():
            fields = line.split()
            if len(fields) == 2 and fields[0] == "clipboard":
                return _unhex(fields[1])
        return None

    # --- evidence ------------------------------------------------------------------------
    def shot(self, name: str, window: Optional[str] = None, folder: Optional[Path] = None) -> Optional[Path]:
        """A screenshot of one window (or of the whole screen) as <folder>/<name>.png."""
        path = Path(folder or self.session.artifacts) / ("%s.png" % name)
        target = window or "root"
        try:
            ok = subprocess.run(["import", "-window", target, str(path)], env=self.session.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20).returncode == 0
        except (subprocess.TimeoutExpired, FileNotFoundError):
            ok = False
        return path if ok and path.exists() else None


def _unhex(field: str) -> bytes:
    return b"" if field == "-" else bytes.fromhex(field)


def said(records: Sequence["harness.Record"], start: int = 0, prefix: bytes = b"") -> List[bytes]:
    """The text part of each room line at index `start` or later (what follows name:TAB); with
    `prefix`, only the lines whose record begins with it (b"Zed:\t": what Zed said)."""
    return [r.data.partition(b"\t")[2] for r in records[start:]
            if r.kind == "say" and r.data.startswith(prefix)]


def said_by(host: "harness.Standin", prefix: bytes, start: int, count: int, timeout: float = 20) -> List[bytes]:
    """Waits up to `timeout` for `count` lines that begin with `prefix` at record `start` or
    later, and gives what there is then (fewer is for the caller to judge)."""
    deadline = time.monotonic() + timeout
    while True:
        lines = said(host.records(), start, prefix)
        if len(lines) >= count or time.monotonic() >= deadline:
            return lines
        time.sleep(0.05)


def wait_said(host: "harness.Standin", start: int, count: int, timeout: float = 30) -> List[bytes]:
    """Waits for `count` room lines at record `start` or later; their texts after name:TAB."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        lines = said(host.records(), start)
        if len(lines) >= count:
            return lines
        time.sleep(0.05)
    raise UiError("expected %d room lines, got %r" % (count, said(host.records(), start)))


def _pointer_grab(display: str) -> str:
    """Whether another X client holds the pointer (a window manager's move, say), tried as X
    allows: a grab of our own fails while another is active."""
    try:
        x = ctypes.cdll.LoadLibrary("libX11.so.6")
    except OSError as e:
        return "not known (%s)" % e
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint, ctypes.c_int, ctypes.c_int,
                               ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    x.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(display.encode())
    if not d:
        return "not known (no display)"
    try:
        status = x.XGrabPointer(d, x.XDefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0)
        if status == 0:
            x.XUngrabPointer(d, 0)
        return {0: "free", 1: "held by another client", 3: "frozen by another client"}.get(status, "grab status %d" % status)
    finally:
        x.XCloseDisplay(d)


def log_entries(lines: Sequence[Tuple[str, str]]) -> bytes:
    """(who, said) lines as the recorder's log holds them: a line break before each entry."""
    return b"".join(b"\r\n%s:\t%s" % (who.encode("cp1252"), text.encode("cp1252")) for who, text in lines)


_PROBES = itertools.count(1)


def recorder_listening(ui: "GryvelUi", host: "harness.Standin", who: str = "Pia",
                       timeout: float = 20) -> List[Tuple[str, str]]:
    """Once the recorder's start lines are in the room: says a line there each second until the
    recorder's log shows one, as a person makes sure it records before the talk that matters.
    Its scanner starts after those lines, from the room as it is at that moment, so a line said
    in the same instant may fall before it and is not recorded, as the program means. The lines
    said that the log shows, in order (those before the scanner started never will)."""
    said: List[Tuple[str, str]] = []
    deadline = time.monotonic() + timeout
    while True:
        # Never a line an earlier record may hold: such a record can be offered back.
        said.append((who, "is this recorded? %d-%d" % (os.getpid(), next(_PROBES))))
        host.say(*said[-1])
        wait = time.monotonic() + 1
        while True:
            log = next(t for cls, t, _ in ui.peek("Form8") if cls.lower() == "edit")
            shown = [line for line in said if log_entries([line]) in log]
            if shown:
                return shown
            if time.monotonic() >= wait:
                break
            time.sleep(0.2)
        if time.monotonic() >= deadline:
            raise UiError("the recorder logged none of %d lines said in %d s" % (len(said), timeout))


def start_welcomed(test_class, name: str, handle: str = "Zed") -> None:
    """Sets up a test class with a Wine session, the stand-in's room "Lobby" and Gryvel Idle at
    its welcome window, with `handle` stored so no prompt shows, once the start announcement has
    reached the room: `session`, `host` and `ui` on the class, ended by its class cleanup."""
    test_class.session = harness.started_session(name, test_class.addClassCleanup)
    set_profile_handle(Path(test_class.session.env["WINEPREFIX"]), handle)
    test_class.host = test_class.session.start_standin(screen_name=handle, room="Lobby")
    test_class.ui = GryvelUI(test_class.session)
    start = test_class.host.sync()
    test_class.ui.start_to_welcome()
    test_class.host.wait_for(lambda r: r.kind == "say" and b"loaded By " + handle.encode() in r.data, 30, start)
