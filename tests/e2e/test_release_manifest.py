#!/usr/bin/env python3
"""The manifest inside the built program: visual styles and DPI awareness, and no requested
execution level, so that the system redirects a standard user's writes to the protected profile
file into that user's own store (docs/decisions.md). Read from the program file itself, where
the resource compiler put the manifest's bytes as they are; the 32-bit release file too when it
was built."""
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402


def embedded_manifest(exe: Path) -> bytes:
    data = exe.read_bytes()
    found = re.search(rb"<assembly\b.*?</assembly>", data, re.S)
    if not found:
        raise AssertionError("no manifest in %s" % exe)
    return found.group(0)


class ReleaseManifest(unittest.TestCase):
    def programs(self):
        builds = [harness.build_dir(), harness.ROOT / "build" / "win32"]
        candidates = [harness.program_exe()] + [b / "app" / "gryvel-idle.exe" for b in builds]
        found = [exe for exe in dict.fromkeys(candidates) if exe.exists()]
        self.assertTrue(found, "no built program")
        return found

    def test_no_execution_level_but_styles_and_dpi(self):
        for exe in self.programs():
            with self.subTest(exe=str(exe)):
                manifest = embedded_manifest(exe)
                self.assertNotIn(b"requestedExecutionLevel", manifest)
                self.assertNotIn(b"trustInfo", manifest)
                self.assertRegex(manifest, rb'name="Microsoft\.Windows\.Common-Controls"\s+version="6\.0\.0\.0"')
                self.assertRegex(manifest, rb"<dpiAware[^>]*>\s*true\s*</dpiAware>")


if __name__ == "__main__":
    unittest.main(verbosity=2)
