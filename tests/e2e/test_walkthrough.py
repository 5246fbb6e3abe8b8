#!/usr/bin/env python3
"""The README's walk-through (scripts/walkthrough.py, what `bash scripts/run.sh` plays without a
display), in its short form: it runs to its end, the stand-in's transcript holds the lines it
should, its output shows them decoded, it leaves no process behind and puts the stored handle
back; the user's guide's pictures (docs/guide/) are the ones it makes, each the size its window
has now and showing what it shows now, pixel for pixel but for a shade of font smoothing, so a
window that changed fails here until the pictures are made again (and the check of the pictures
is shown a changed picture, which it must name); and Ctrl-C in the middle ends it cleanly too."""
import json
import os
import signal
import subprocess
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import gryvel_ui  # noqa: E402
from room_lines import FONT, HEAD, FOLLOW, CREDIT  # noqa: E402
import gi_standin  # noqa: E402

sys.path.insert(0, str(harness.ROOT / "scripts"))
import walkthrough  # noqa: E402

SCRIPT = harness.ROOT / "scripts" / "walkthrough.py"
GUIDE_PICTURES = harness.ROOT / "docs" / "guide"
REMAKE = "The user's guide's pictures are out of date: make them again with `bash scripts/run.sh --guide`."


def png_size(path: Path) -> tuple:
    head = path.read_bytes()[:24]
    assert head[:8] == b"\x89PNG\r\n\x1a\n", "%s is no PNG picture" % path
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def gone(pid: int) -> bool:
    try:
        state = Path("/proc/%d/stat" % pid).read_text().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, IndexError):
        return True
    return state in ("Z", "X")


class Walkthrough(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The display and the prefix the walk-through will use.
        cls.session = harness.started_session("walkthrough", cls.addClassCleanup)
        cls.prefix = Path(cls.session.env["WINEPREFIX"])
        cls.env = dict(cls.session.env)

    def walk(self, folder: Path, *args: str) -> subprocess.Popen:
        return subprocess.Popen([sys.executable, str(SCRIPT), "--out", str(folder), *args], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)

    def finish(self, p: subprocess.Popen, timeout: float) -> str:
        try:
            out, _ = p.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            out, _ = p.communicate()
            self.fail("the walk-through did not end within %d s:\n%s" % (timeout, out.decode(errors="replace")))
        return out.decode("utf-8", errors="replace")

    def test_short_walkthrough_runs_to_its_end(self):
        gryvel_ui.set_profile_handle(self.prefix, "Kept Handle")
        folder = self.session.artifacts / "short"
        p = self.walk(folder, "--skip-idle", "--handle", "Zed")
        out = self.finish(p, 400)
        (self.session.artifacts / "short-output.txt").write_text(out)
        self.assertEqual(p.returncode, 0, out[-3000:])

        records = gi_standin.read_records(folder / "transcript.txt")
        mine = [r.data.partition(b"\t")[2] for r in records if r.kind == "say" and r.data.startswith(b"Zed:\t")]
        # Up to the message left in the room, in this order and nothing between.
        first = [
            CREDIT, FONT + b">" + FOLLOW + b"  loaded By Zed",
            CREDIT, FONT + b">" + FOLLOW + b"  Request Idler Started",
            FONT + b">Does Anybody have a map? Type yes If you have it.",
            FONT + b">" + HEAD + b"  Gryv\xebl Requester Idle", FONT + b">" + FOLLOW + b"  Ann ,Will you send it over?",
            CREDIT, FONT + b">" + FOLLOW + b"  Chat Recorder Idler Started",
            CREDIT, FONT + b">" + FOLLOW + b"  Regular Idler Started", FONT + b">gone fishing",
            FONT + b">leave a /msg, I read them later",
            CREDIT, FONT + b">" + FOLLOW + b"  ChatLink Idler Started",
            FONT + b"><A HREF=http://example.com/gryvel>my page</A>",
            FONT + b">" + HEAD + b"  Gryv\xebl AFK Machine", FONT + b">" + FOLLOW + b" Zed is AFK because",
            FONT + b">Type /msg and a short message to leave Zed a message",
            CREDIT, FONT + b">" + FOLLOW + b"  Ann your message was added"]
        self.assertEqual(mine[:len(first)], first)
        # Then Stop, the start by itself and the return (between them the idlers still running
        # tick, at times of their own), and the second start.
        off = FONT + b">" + HEAD + b"  Gryv\xebl AFK Machine Off"
        later = [off, FONT + b">" + HEAD + b"  Gryv\xebl AFK Machine", FONT + b">" + FOLLOW + b" Zed is AFK because",
                 off, CREDIT, FONT + b">" + FOLLOW + b"  loaded By Zed"]
        rest = iter(mine[len(first):])
        self.assertTrue(all(line in rest for line in later), mine[len(first):])
        replies = [(r.caption, r.data) for r in records if r.kind == "im-reply"]
        self.assertEqual(replies, [(b"Instant Message From: Cy",
                                    b"This is an Automated Message, I am currently away from the keyboard. "
                                    b"Reason: out for lunch, back at 2")])
        self.assertIn("close", [r.kind for r in records if r.caption == b"Instant Message From: Cy"])
        self.assertEqual(records[-1].kind, "quit")

        # What it printed: the lines decoded, with their times, and the reply.
        self.assertRegex(out, r"\d\d:\d\d:\d\d  \[Lobby\] Zed: \u00ba\u00bb\u00b8_\u00b8\u00bb\u00ba  loaded By Zed")
        self.assertIn("[Lobby] Ann: /msg call me when you are back", out)
        self.assertIn("(reply in Instant Message From: Cy) This is an Automated Message", out)
        self.assertIn("Screenshots, transcript and logs: %s" % folder, out)

        summary = json.loads((folder / "summary.json").read_text())
        self.assertEqual(summary["outcome"], "done")
        for name in summary["screenshots"]:
            # Made and not blank: more than one colour (a byte count says little, as how well a
            # picture packs depends on the face the system drew its text in).
            colours = subprocess.run(["identify", "-format", "%k", str(folder / name)],
                                     capture_output=True, text=True, check=True).stdout
            self.assertGreater(int(colours), 1, name)
        self.assertGreaterEqual(len(summary["screenshots"]), 13)

        # The user's guide shows these windows as they are: each committed picture is the size
        # its window has now, none is missing and none is left over from a window no longer shown.
        screen = tuple(int(v) for v in self.session.xdotool("getdisplaygeometry").stdout.split())
        committed = sorted(p.name for p in GUIDE_PICTURES.glob("*.png"))
        self.assertEqual(committed, sorted(summary["screenshots"]), REMAKE)
        for name in summary["screenshots"]:
            now, kept = png_size(folder / name), png_size(GUIDE_PICTURES / name)
            self.assertTrue(now[0] < screen[0] and now[1] < screen[1],
                            "%s is not cropped to its window: %r on a screen of %r" % (name, now, screen))
            self.assertEqual(kept, now, "docs/guide/%s is %r, its window is now %r. %s" % (name, kept, now, REMAKE))
        self.assertEqual(summary["stale_pictures"], [], REMAKE)
        self.assertTrue(summary["pids"] and all(gone(pid) for pid in summary["pids"]), summary["pids"])
        self.assertEqual(gryvel_ui.profile_handle(self.prefix), b"Kept Handle")

    def test_the_picture_check_names_a_changed_picture(self):
        # The guide's own pictures as a walk's: the same pass, a shade of smoothing passes, and a
        # word's worth of changed pixels, another size or a missing picture is named.
        work = self.session.artifacts / "picture-check"
        shots, guide = work / "shots", work / "guide"
        for folder in (shots, guide):
            folder.mkdir(parents=True, exist_ok=True)
        names = sorted(p.name for p in GUIDE_PICTURES.glob("*.png"))
        self.assertTrue(names, "docs/guide/ holds no picture")
        for name in names:
            (shots / name).write_bytes((GUIDE_PICTURES / name).read_bytes())
            (guide / name).write_bytes((GUIDE_PICTURES / name).read_bytes())
        self.assertEqual(walkthrough.stale_pictures(names, shots, guide), [])
        first, second, third = names[0], names[1], names[2]
        convert = lambda name, *ops: subprocess.run(["convert", str(guide / name), *ops, str(shots / name)],
                                                    check=True, timeout=60)
        convert(first, "-evaluate", "add", "3%")
        self.assertEqual(walkthrough.stale_pictures(names, shots, guide), [], "a shade lighter is no change")
        convert(first, "-fill", "black", "-draw", "rectangle 4,4,40,14")
        convert(second, "-gravity", "southeast", "-chop", "0x6")
        (shots / third).unlink()
        found = walkthrough.stale_pictures([n for n in names if n != third], shots, guide)
        self.assertEqual([p.split()[0] for p in found],
                         ["docs/guide/%s" % first, "docs/guide/%s" % second, "docs/guide/%s" % third], found)
        self.assertIn("pixels differ", found[0])
        self.assertIn("its window is now", found[1])
        self.assertIn("no longer made", found[2])
        # A picture that shows the time of day may differ by its clocks, and by no more: a changed
        # box beside them is named still.
        clocked = sorted(walkthrough.CLOCK_TEXTS, key=lambda n: walkthrough.CLOCK_TEXTS[n])[0]
        if clocked in names:
            for name in (first, second):
                (shots / name).write_bytes((guide / name).read_bytes())
            (shots / third).write_bytes((guide / third).read_bytes())
            convert(clocked, "-fill", "black", "-draw", "rectangle 4,4,44,14")
            found = walkthrough.stale_pictures(names, shots, guide)
            self.assertEqual([p.split()[0] for p in found], ["docs/guide/%s" % clocked], found)
        # Every digit of both its times changed (a walk at 20:41 against pictures made at 17:30)
        # is the same window still.
        pictures = Path(__file__).resolve().parent / "pictures"
        self.assertEqual(walkthrough.stale_pictures(["22-unsaved-record.png"], pictures / "at-20-41",
                                                    pictures / "at-17-30"), [])

    def test_ctrl_c_ends_it_cleanly(self):
        gryvel_ui.remove_profile_handle(self.prefix)
        folder = self.session.artifacts / "interrupted"
        p = self.walk(folder, "--skip-idle")
        # Interrupted once the program is up and the splash has been clicked.
        seen = b""
        deadline = time.monotonic() + 120
        while b"clicks the splash" not in seen and time.monotonic() < deadline and p.poll() is None:
            line = p.stdout.readline()
            if not line:
                break
            seen += line
        self.assertIn(b"clicks the splash", seen)
        time.sleep(1)
        p.send_signal(signal.SIGINT)
        out = seen.decode(errors="replace") + self.finish(p, 60)
        self.assertEqual(p.returncode, 130, out[-2000:])
        self.assertIn("interrupted", out)
        summary = json.loads((folder / "summary.json").read_text())
        self.assertEqual(summary["outcome"], "interrupted")
        self.assertTrue(summary["pids"] and all(gone(pid) for pid in summary["pids"]), summary["pids"])
        # No handle was stored before: none is left behind either.
        self.assertIsNone(gryvel_ui.profile_handle(self.prefix))


if __name__ == "__main__":
    unittest.main(verbosity=2)
