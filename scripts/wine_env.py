#!/usr/bin/env python3
"""The one way this project runs Windows programs: a Wine prefix, a display to show them on (a
virtual one with a window manager when there is none) and the prefix's wineserver. The run
command, the test command, the benchmarks and the end-to-end harness all start it here.

From Python:

    env = WineEnv().start()     # env.env: the environment to start Wine programs with
    ...
    env.stop()                  # ends what start() started; idempotent

From a shell, through scripts/wine-env.sh (wine_env_start / wine_env_stop), which runs

    python3 scripts/wine_env.py hold

a process that starts the session, prints its environment as `export` lines and "ready", and
ends the session when it is told to (SIGTERM, SIGHUP) or when the shell that started it is gone.

Sessions nest: a session started inside another one (its environment carries GI_WINE_SESSION and
its display answers) uses the outer one's display and wineserver and ends nothing; the outermost
session ends the prefix's wineserver, the window manager and the display it started.
The virtual display's number is chosen by the X server itself (Xvfb -displayfd): it takes the
first free one and holds it, so two sessions starting at once cannot pick the same.
"""
import os
import select
import shlex
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path
from typing import Dict, Optional

ROOT = Path(__file__).resolve().parents[1]
NESTED = "GI_WINE_SESSION"
SCREEN = "1280x1024x24"


class WineEnvError(RuntimeError):
    pass


class WineEnv:
    def __init__(self, env: Optional[Dict[str, str]] = None):
        self.env: Dict[str, str] = dict(os.environ if env is None else env)
        self._xvfb: Optional[subprocess.Popen] = None
        self._wm: Optional[subprocess.Popen] = None
        self._owner = False

    @property
    def display(self) -> str:
        return self.env.get("DISPLAY", "")

    @property
    def prefix(self) -> Path:
        return Path(self.env["WINEPREFIX"])

    def start(self, prefix_timeout: float = 180) -> "WineEnv":
        env = self.env
        env.setdefault("WINEPREFIX", str(ROOT / "build" / "wineprefix"))
        env.setdefault("WINEDEBUG", "-all")
        env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d")
        env.setdefault("WINEARCH", "win64")
        # Inside another session its display and wineserver serve this one too.
        display_works = self._display_works()
        self._owner = not (env.get(NESTED) and display_works)
        env[NESTED] = "1"
        try:
            if not display_works:
                self._start_xvfb()
                self._start_window_manager()
            prefix = self.prefix
            if not (prefix / "system.reg").exists():
                prefix.mkdir(parents=True, exist_ok=True)
                self._bounded(["wineboot", "-i"], prefix_timeout)
                self._bounded(["wineserver", "-w"], prefix_timeout)
            # The program's profile file lives at a fixed path in the Windows folder.
            (prefix / "drive_c" / "windows").mkdir(parents=True, exist_ok=True)
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self) -> None:
        """Ends the prefix's wineserver, the window manager and the display, when this session
        started them; a nested session ends nothing."""
        if not self._owner:
            return
        self._owner = False
        self._bounded(["wineserver", "-k"], 10)
        for p in (self._wm, self._xvfb):
            if p is not None:
                end_process(p)
        self._wm = self._xvfb = None

    def __enter__(self) -> "WineEnv":
        return self.start()

    def __exit__(self, *exc) -> None:
        self.stop()

    # --- the display ---------------------------------------------------------------------
    def _display_works(self) -> bool:
        return bool(self.env.get("DISPLAY")) and self._bounded(["xdpyinfo"], 5)

    def _start_xvfb(self, timeout: float = 15) -> None:
        read_end, write_end = os.pipe()
        try:
            self._xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, start_new_session=True)
        except OSError as e:
            os.close(read_end)
            raise WineEnvError("cannot start Xvfb: %s" % e)
        finally:
            os.close(write_end)
        # The server writes its display's number once it accepts connections.
        text = b""
        deadline = time.monotonic() + timeout
        try:
            while b"\n" not in text:
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    break
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                text += chunk
        finally:
            os.close(read_end)
        number = text.strip()
        if not number.isdigit():
            end_process(self._xvfb)
            self._xvfb = None
            raise WineEnvError("Xvfb gave no display number within %.0f s" % timeout)
        self.env["DISPLAY"] = ":%s" % number.decode()

    def _start_window_manager(self) -> None:
        # Without a window manager Wine waits two seconds for every window it hides or destroys.
        if shutil.which("openbox"):
            self._wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)

    def _bounded(self, cmd, timeout: float) -> bool:
        try:
            return subprocess.run(cmd, env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, timeout=timeout).returncode == 0
        except (subprocess.TimeoutExpired, FileNotFoundError):
            return False


def end_process(p: subprocess.Popen, grace: float = 3) -> None:
    """Ends a process started in its own group, politely first; waits for it."""
    if p.poll() is None:
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(p.pid, sig)
            except ProcessLookupError:
                pass
            try:
                p.wait(grace)
                return
            except subprocess.TimeoutExpired:
                continue
    else:
        p.wait()


def hold() -> int:
    """For a shell: starts a session, prints it, and holds it until told to end or orphaned."""
    parent = os.getppid()
    ending = []

    def end(signum, frame):
        ending.append(signum)

    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, end)
    session = WineEnv()
    try:
        session.start()
    except WineEnvError as e:
        print("the Wine session did not start: %s" % e, file=sys.stderr)
        return 1
    try:
        for key in ("DISPLAY", "WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES", "WINEARCH", NESTED):
            if key in session.env:
                print("export %s=%s" % (key, shlex.quote(session.env[key])))
        print("ready", flush=True)
        while not ending and os.getppid() == parent:
            time.sleep(0.2)
    finally:
        session.stop()
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["hold"]:
        sys.exit(hold())
    print(__doc__.strip(), file=sys.stderr)
    sys.exit(2)
