#!/usr/bin/env python3
"""Unpacks the release zip as a user does, so the end-to-end runs start the program that ships.

usage: release_program.py RELEASE_BUILD_DIR OUT_DIR

Packs the release build's zip first (`cmake --build RELEASE_BUILD_DIR --target package`, which
builds what changed; the addresses may be placeholders, as the zip is only tested), then unpacks
the whole zip into OUT_DIR, emptied first. Prints the program's path, size and SHA-256; exits 1
with the reason when there is no zip, more than one, or no 32-bit program in it.
"""
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import zipfile
from pathlib import Path

PROGRAM = "gryvel-idle.exe"
I386 = 0x14C


def pe_machine(data: bytes) -> int:
    if data[:2] != b"MZ":
        return -1
    at = struct.unpack_from("<I", data, 0x3C)[0]
    if data[at:at + 4] != b"PE\0\0":
        return -1
    return struct.unpack_from("<H", data, at + 4)[0]


def main(argv) -> int:
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    release, out = Path(argv[1]), Path(argv[2])
    if not (release / "CMakeCache.txt").exists():
        print("release_program: %s is no configured build (cmake --preset win32)" % release)
        return 1
    packed = subprocess.run(["cmake", "--build", str(release), "--target", "package"],
                            env={**os.environ, "GI_PLACEHOLDER_ADDRESSES": "1"},
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if packed.returncode != 0:
        print(packed.stdout[-3000:])
        print("release_program: packing the release zip failed")
        return 1
    zips = sorted(release.glob("gryvel-idle-*-win32.zip"))
    if len(zips) != 1:
        print("release_program: expected one release zip in %s, found %s" % (release, [z.name for z in zips]))
        return 1
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    with zipfile.ZipFile(zips[0]) as z:
        z.extractall(out)
    programs = list(out.glob("*/" + PROGRAM))
    if len(programs) != 1:
        print("release_program: %s holds no %s in its folder" % (zips[0].name, PROGRAM))
        return 1
    data = programs[0].read_bytes()
    if pe_machine(data) != I386:
        print("release_program: %s in %s is no 32-bit Windows program" % (PROGRAM, zips[0].name))
        return 1
    print("%s from %s: %d bytes, sha256 %s" % (programs[0], zips[0].name, len(data), hashlib.sha256(data).hexdigest()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
