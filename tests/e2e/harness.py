"""End-to-end harness: a Wine session on a (virtual) display, the stand-in host, Windows
programs, screenshots and artifacts. Standard library only; every wait is bounded and every
process it starts is ended on stop(), also when a test fails.

    session = WineSession()                    # Xvfb when there is no display, the Wine prefix
    session.start()
    host = session.start_standin(screen_name="Me")        # waits for its ready record
    run = session.run_program(exe, ["--flag"], env=host.env(), timeout=60)
    host.say("Ann", "hello"); host.wait_for(lambda r: r.kind == "say", 5)
    session.screenshot("name")                 # build/artifacts/<run>/name.png
    session.stop()                             # ends the stand-in and everything else started
    cls.session = started_session("name", cls.addClassCleanup)   # started, stopped by the class's cleanup

The Wine session itself (prefix, display, wineserver) is scripts/wine_env.py's: inside a session
that scripts/wine-env.sh or another harness started, the harness uses it; otherwise it starts
its own and ends it on stop().
"""
import os
import signal
import subprocess
import sys
import time
from pathlib import Path
from typing import Callable, Dict, List, Optional

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "standin" / "tools"))
sys.path.insert(0, str(ROOT / "scripts"))
import gi_standin  # noqa: E402  (the stand-in's file formats)
from gi_standin import Record  # noqa: E402,F401
from wine_env import WineEnv, end_process  # noqa: E402


def build_dir() -> Path:
    return Path(os.environ.get("GI_BUILD_DIR", ROOT / "build" / "win64"))


def program_exe() -> Path:
    """gryvel-idle.exe as the runs start it: the one a build with a release beside it took out of
    the release zip (GI_PROGRAM_EXE), or the build's own."""
    named = os.environ.get("GI_PROGRAM_EXE")
    return Path(named) if named else build_dir() / "app" / "gryvel-idle.exe"


def windows_path(path: Path) -> str:
    """A Linux path as Wine's Z: drive names it."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def memory_kb(process: Optional[subprocess.Popen]) -> Dict[str, int]:
    """The resident size now and at its peak (VmRSS, VmHWM, in kB) of the Linux process that runs
    a Windows program started by the harness (Wine runs it in the process it was started as);
    empty when it has ended."""
    if process is None or process.poll() is not None:
        return {}
    figures: Dict[str, int] = {}
    try:
        with open("/proc/%d/status" % process.pid) as status:
            for line in status:
                key, _, value = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    figures[key] = int(value.split()[0])
    except OSError:
        return {}
    return figures


# The chat recorder's log, kept in the user's own folder until it is saved.
UNSAVED_CHAT_LOG = "unsaved chat log.journal"


def started_session(name: str, add_cleanup: Callable) -> "WineSession":
    """A started session whose stop is left to a test's cleanup: `add_cleanup` is the test
    class's addClassCleanup (a session for the class) or a test's addCleanup. A chat log that an
    earlier test's program recorded and never saved is dropped, or the recorder would offer it
    back to this test's program when it first opens."""
    session = WineSession(name)
    add_cleanup(session.stop)
    session.start()
    for folder in (Path(session.env["WINEPREFIX"]) / "drive_c" / "users").glob("*/AppData/Roaming/Gryvel Idle"):
        (folder / UNSAVED_CHAT_LOG).unlink(missing_ok=True)
    return session


class ProgramRun:
    """What a Windows program did: its exit code, output and time."""

    def __init__(self, returncode: int, output: str, seconds: float, timed_out: bool):
        self.returncode = returncode
        self.output = output
        self.seconds = seconds
        self.timed_out = timed_out

    def tail(self, lines: int = 40) -> str:
        return "\n".join(self.output.splitlines()[-lines:])


class WineSession:
    def __init__(self, name: str = "e2e", artifacts: Optional[Path] = None):
        stamp = time.strftime("%Y%m%d-%H%M%S")
        base = Path(os.environ.get("GI_ARTIFACTS", ROOT / "build" / "artifacts"))
        self.artifacts = Path(artifacts) if artifacts else base / ("%s-%s-%d" % (name, stamp, os.getpid()))
        self._wine = WineEnv()
        self.env: Dict[str, str] = self._wine.env
        self._processes: List[subprocess.Popen] = []
        self._standins: List["Standin"] = []
        self._started = False

    # --- the session ---------------------------------------------------------------------
    def start(self, prefix_timeout: float = 180) -> "WineSession":
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self._wine.start(prefix_timeout)
        self._started = True
        return self

    def stop(self) -> None:
        """Ends every stand-in (politely first), every process started and the Wine session when
        it was this harness's own; idempotent."""
        for s in list(self._standins):
            s.stop()
        for p in self._processes:
            self._end(p)
        self._processes.clear()
        self._wine.stop()
        self._started = False

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    # --- programs ------------------------------------------------------------------------
    def spawn(self, exe: Path, args: List[str] = (), env: Optional[Dict[str, str]] = None,
              log: Optional[str] = None, cwd: Optional[Path] = None) -> subprocess.Popen:
        """Starts a Windows program under Wine in its own process group; ended on stop(). `cwd` is
        its current folder (where a file named without a folder goes); by default this one's."""
        out = open(self.artifacts / ("%s.log" % (log or Path(exe).stem)), "wb")
        p = subprocess.Popen(["wine", str(exe), *args], env={**self.env, **(env or {})},
                             stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                             start_new_session=True, cwd=cwd)
        out.close()
        self._processes.append(p)
        return p

    # What Wine's loader says, at once, when it could not start a program that is there: seen now
    # and then on a loaded machine, and gone at the next try. No program of ours prints it.
    NOT_STARTED = "Application could not be started"

    def run_program(self, exe: Path, args: List[str] = (), env: Optional[Dict[str, str]] = None,
                    timeout: float = 60, log: Optional[str] = None) -> ProgramRun:
        """Runs a Windows program to its end, at most `timeout` seconds (then it is killed); a
        start Wine's loader refused is tried again, twice at most."""
        for attempt in range(3):
            run = self._run_program_once(exe, args, env, timeout, log)
            if run.returncode == 0 or self.NOT_STARTED not in run.output or run.seconds > 10:
                return run
            print("harness: Wine did not start %s (try %d): %s" % (Path(exe).name, attempt + 1, run.output.strip()[-200:]),
                  file=sys.stderr)
            time.sleep(1)
        return run

    def _run_program_once(self, exe: Path, args: List[str], env: Optional[Dict[str, str]],
                          timeout: float, log: Optional[str]) -> ProgramRun:
        start = time.monotonic()
        p = subprocess.Popen(["wine", str(exe), *args], env={**self.env, **(env or {})},
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             start_new_session=True)
        self._processes.append(p)
        timed_out = False
        try:
            output, _ = p.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            timed_out = True
            self._end(p)
            output, _ = p.communicate()
        self._processes.remove(p)
        text = output.decode("utf-8", errors="replace")
        (self.artifacts / ("%s.log" % (log or Path(exe).stem))).write_text(text)
        return ProgramRun(p.returncode if not timed_out else -1, text, time.monotonic() - start, timed_out)

    def start_standin(self, screen_name: str = "Me", room: Optional[str] = "Lobby",
                      name: str = "standin", timeout: float = 30) -> "Standin":
        s = Standin(self, screen_name=screen_name, room=room, name=name)
        s.start(timeout)
        return s

    # --- evidence ------------------------------------------------------------------------
    def screenshot(self, name: str, timeout: float = 20) -> Optional[Path]:
        path = self.artifacts / ("%s.png" % name)
        ok = self._bounded(["import", "-window", "root", str(path)], timeout)
        return path if ok and path.exists() else None

    def xdotool(self, *args: str, timeout: float = 10) -> subprocess.CompletedProcess:
        """xdotool on the session's display (search --class <exe>, click, type, key ...)."""
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=timeout)

    # --- helpers -------------------------------------------------------------------------
    def _bounded(self, cmd: List[str], timeout: float) -> bool:
        try:
            return subprocess.run(cmd, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=timeout).returncode == 0
        except (subprocess.TimeoutExpired, FileNotFoundError):
            return False

    @staticmethod
    def _end(p: subprocess.Popen, grace: float = 3) -> None:
        end_process(p, grace)


class Standin:
    """The stand-in host running in a session, with its control and transcript files."""

    def __init__(self, session: WineSession, screen_name: str = "Me", room: Optional[str] = "Lobby",
                 name: str = "standin"):
        self.session = session
        self.name = name
        self.screen_name = screen_name
        self.room = room
        self.transcript = session.artifacts / ("%s-transcript.txt" % name)
        self.control = session.artifacts / ("%s-control.txt" % name)
        self.process: Optional[subprocess.Popen] = None
        self.exe = build_dir() / "standin" / "gi-standin.exe"
        self._marks = 0
        self._runs = 0

    def start(self, timeout: float = 30) -> "Standin":
        for f in (self.transcript, self.control):
            if f.exists():
                f.unlink()
        args = ["--screen-name", self.screen_name, "--transcript", windows_path(self.transcript),
                "--control", windows_path(self.control)]
        args += ["--room", self.room] if self.room is not None else ["--no-room"]
        self.process = self.session.spawn(self.exe, args, log=self.name)
        if self not in self.session._standins:
            self.session._standins.append(self)
        try:
            self.wait_for(lambda r: r.kind == "ready", timeout)
        except TimeoutError:
            self.stop()
            raise
        return self

    def env(self) -> Dict[str, str]:
        """What a Windows test program needs to drive this stand-in (tests/e2e/StandinLink.h)."""
        return {"GI_STANDIN_CONTROL": windows_path(self.control),
                "GI_STANDIN_TRANSCRIPT": windows_path(self.transcript)}

    def running(self) -> bool:
        return self.process is not None and self.process.poll() is None

    # --- commands ------------------------------------------------------------------------
    def command(self, verb: str, *args) -> None:
        gi_standin.send_command(self.control, verb, *[str(a) for a in args])

    def say(self, name: str, text: str) -> None:
        self.command("say", name, text)

    def say_in(self, room: str, name: str, text: str) -> None:
        self.command("say-in", room, name, text)

    def open_room(self, caption: str) -> None:
        self.command("room", caption)

    def open_document(self, caption: str) -> None:
        self.command("doc", caption)

    def front(self, caption: str) -> None:
        self.command("front", caption)

    def close(self, caption: str) -> None:
        self.command("close", caption)

    def hang(self, seconds: float) -> None:
        self.command("hang", seconds)

    def instant_message(self, sender: str, text: str = "", leading: str = "") -> None:
        self.command("im", sender, text, leading)

    def composer_outcome(self, outcome: str) -> None:
        """"close" (the composer closes after a send) or "msgbox" (the message box shows)."""
        self.command("composer-outcome", outcome)

    def message_box(self) -> None:
        self.command("msgbox")

    def modal(self, icons: int = 1, caption: str = "Modal") -> None:
        self.command("modal", icons, caption)

    def upload(self, gauge: bool = True, class_name: str = "_AOL_Modal") -> None:
        self.command("upload", "gauge" if gauge else "nogauge", class_name)

    # --- records -------------------------------------------------------------------------
    def records(self) -> List[Record]:
        return gi_standin.read_records(self.transcript)

    def wait_for(self, match: Callable[[Record], bool], timeout: float = 10, start: int = 0) -> Record:
        """The first record at index `start` or later that `match` accepts. TimeoutError after
        `timeout` seconds, or at once when the host has ended without writing one."""
        deadline = time.monotonic() + timeout
        while True:
            ended = self.process is not None and self.process.poll() is not None
            for r in self.records()[start:]:
                if match(r):
                    return r
            if ended:
                raise TimeoutError("the stand-in ended (exit code %s) without the record" % self.process.returncode)
            if time.monotonic() >= deadline:
                raise TimeoutError("no matching record in %s within %.1f s" % (self.transcript, timeout))
            time.sleep(0.02)

    def sync(self, timeout: float = 10) -> int:
        """Sends a mark and waits for it: everything sent before has been handled. Returns the
        number of records up to and including the mark."""
        self._marks += 1
        token = "harness-%d" % self._marks
        self.command("mark", token)
        self.wait_for(lambda r: r.kind == "mark" and r.data == token.encode(), timeout)
        return next(i + 1 for i, r in enumerate(self.records()) if r.kind == "mark" and r.data == token.encode())

    # --- ending --------------------------------------------------------------------------
    def quit(self, timeout: float = 15) -> int:
        """Asks the host to quit and waits for it; its exit code. Killed after `timeout`."""
        if self.running():
            self.command("quit")
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                WineSession._end(self.process)
        return self.process.returncode if self.process else 0

    def kill(self) -> None:
        """Ends the host at once, as a crash does: no quit record; its windows go with it."""
        if self.running():
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait(10)

    def restart(self, timeout: float = 30) -> List[Record]:
        """Kills the host if it still runs and starts a new one with the same screen name, room and
        files, as a user starts the client again after it died. The old run's transcript is kept
        beside the new one (<name>-transcript-run<N>.txt); its records are returned."""
        self.kill()
        old = self.records()
        self._runs += 1
        if self.transcript.exists():
            self.transcript.replace(self.transcript.with_name("%s-transcript-run%d.txt" % (self.name, self._runs)))
        self.start(timeout)
        return old

    def stop(self) -> None:
        if self.process is not None:
            if self.running():
                self.quit(timeout=5)
            WineSession._end(self.process)
        self.collect()
        if self in self.session._standins:
            self.session._standins.remove(self)

    def collect(self) -> None:
        """A readable copy of the transcript beside the raw one."""
        readable = self.transcript.with_name(self.transcript.stem + "-readable.txt")
        readable.write_text("\n".join(gi_standin.readable(r) for r in self.records()) + "\n", encoding="utf-8")
