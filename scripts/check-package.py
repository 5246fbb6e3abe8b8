#!/usr/bin/env python3
"""Checks the downloadable release zip of a win32 build.

usage: check-package.py [--self-test] BUILD_DIR

The zip must be named after the project version (read from the build's CMake cache), hold the
program, the user's read-me and the licences, and the program must be a 32-bit Windows GUI
program (PE32, machine i386) that needs no compiler runtime DLL beside it and carries a version
resource giving the same version. These machines cannot run a 32-bit program, so the file
itself is read. Prints one line per fault and exits 1 when there is any.

--self-test spoils copies of a good zip in the ways a build could go wrong (a 64-bit program,
no version resource, another version, a missing read-me) and fails unless each is caught.
"""
import pathlib
import re
import struct
import sys
import zipfile

EXPECTED_FILES = ("gryvel-idle.exe", "README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt")
MACHINE_I386 = 0x14C
PE32_MAGIC = 0x10B
SUBSYSTEM_WINDOWS_GUI = 2
RT_VERSION = 16
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
RUNTIME_DLLS = ("libstdc++", "libgcc", "libwinpthread")


class PeError(Exception):
    pass


class PeImage:
    def __init__(self, data: bytes):
        self.data = data
        if data[:2] != b"MZ":
            raise PeError("no MZ header")
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise PeError("no PE signature")
        (self.machine, sections, _, _, _, opt_size, self.characteristics) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        opt = pe + 24
        (self.magic,) = struct.unpack_from("<H", data, opt)
        if self.magic != PE32_MAGIC:
            raise PeError(f"optional header magic {self.magic:#x}, not PE32")
        (self.subsystem,) = struct.unpack_from("<H", data, opt + 68)
        (dir_count,) = struct.unpack_from("<I", data, opt + 92)
        self.directories = [struct.unpack_from("<II", data, opt + 96 + 8 * i) for i in range(dir_count)]
        self.sections = []
        for i in range(sections):
            base = opt + opt_size + 40 * i
            vsize, vaddr, raw_size, raw_ptr = struct.unpack_from("<IIII", data, base + 8)
            self.sections.append((vaddr, max(vsize, raw_size), raw_ptr))

    def offset(self, rva: int) -> int:
        for vaddr, size, raw in self.sections:
            if vaddr <= rva < vaddr + size:
                return raw + rva - vaddr
        raise PeError(f"address {rva:#x} is in no section")

    def c_string(self, rva: int) -> str:
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii", "replace")

    def imported_dlls(self) -> list:
        rva, size = self.directories[1] if len(self.directories) > 1 else (0, 0)
        names = []
        if not rva:
            return names
        pos = self.offset(rva)
        while True:
            desc = struct.unpack_from("<IIIII", self.data, pos)
            if not any(desc):
                return names
            names.append(self.c_string(desc[3]))
            pos += 20

    def resource(self, type_id: int) -> bytes:
        """The first resource of a type (any name, any language), or b"" when there is none."""
        rva, _ = self.directories[2] if len(self.directories) > 2 else (0, 0)
        if not rva:
            return b""
        root = self.offset(rva)

        def entries(directory: int):
            named, ids = struct.unpack_from("<HH", self.data, directory + 12)
            for i in range(named + ids):
                yield struct.unpack_from("<II", self.data, directory + 16 + 8 * i)

        def first_leaf(directory: int) -> bytes:
            for _, target in entries(directory):
                if target & 0x80000000:
                    return first_leaf(root + (target & 0x7FFFFFFF))
                data_rva, data_size = struct.unpack_from("<II", self.data, root + target)
                start = self.offset(data_rva)
                return self.data[start:start + data_size]
            return b""

        for name, target in entries(root):
            if name == type_id and target & 0x80000000:
                return first_leaf(root + (target & 0x7FFFFFFF))
        return b""


def version_info(block: bytes):
    """(file version, product version, {string name: value}) from a VS_VERSION_INFO resource."""
    key = "VS_VERSION_INFO\0".encode("utf-16-le")
    if block[6:6 + len(key)] != key:
        raise PeError("the version resource does not start with VS_VERSION_INFO")
    fixed = (6 + len(key) + 3) & ~3
    sig, _, fms, fls, pms, pls = struct.unpack_from("<IIIIII", block, fixed)
    if sig != FIXED_FILE_INFO_SIGNATURE:
        raise PeError("the version resource has no fixed file information")

    def dotted(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

    strings = {}
    for name in ("FileVersion", "ProductVersion", "ProductName", "LegalCopyright"):
        encoded = (name + "\0").encode("utf-16-le")
        at = block.find(encoded)
        if at < 0:
            continue
        value = (at + len(encoded) + 3) & ~3
        end = value
        while end + 1 < len(block) and block[end:end + 2] != b"\0\0":
            end += 2
        strings[name] = block[value:end].decode("utf-16-le")
    return dotted(fms, fls), dotted(pms, pls), strings


def project_version(build: pathlib.Path) -> str:
    cache = (build / "CMakeCache.txt").read_text(errors="replace")
    found = re.search(r"^CMAKE_PROJECT_VERSION:\w+=(\S+)$", cache, re.M)
    if not found:
        raise PeError("the build's CMake cache names no project version")
    return found.group(1)


def check(build: pathlib.Path) -> list:
    faults = []
    version = project_version(build)
    four_part = ".".join((version.split(".") + ["0", "0", "0"])[:4])
    name = f"gryvel-idle-{version}-win32"
    archive = build / f"{name}.zip"
    if not archive.is_file():
        return [f"{archive} does not exist"]
    with zipfile.ZipFile(archive) as z:
        members = set(z.namelist())
        for wanted in EXPECTED_FILES:
            if f"{name}/{wanted}" not in members:
                faults.append(f"the zip lacks {name}/{wanted}")
        extra = sorted(m for m in members if m.rstrip("/") not in {name} | {f"{name}/{w}" for w in EXPECTED_FILES})
        if extra:
            faults.append(f"the zip holds more than the release: {extra}")
        if f"{name}/gryvel-idle.exe" not in members:
            return faults
        exe = z.read(f"{name}/gryvel-idle.exe")
        readme = z.read(f"{name}/README.txt").decode("utf-8", "replace") if f"{name}/README.txt" in members else ""
    if readme and version not in readme:
        faults.append(f"the read-me does not give the version {version}")
    try:
        pe = PeImage(exe)
        if pe.machine != MACHINE_I386:
            faults.append(f"the program's machine is {pe.machine:#x}, not i386 ({MACHINE_I386:#x})")
        if pe.subsystem != SUBSYSTEM_WINDOWS_GUI:
            faults.append(f"the program's subsystem is {pe.subsystem}, not the Windows GUI")
        runtime = [d for d in pe.imported_dlls() if d.lower().startswith(RUNTIME_DLLS)]
        if runtime:
            faults.append(f"the program needs runtime DLLs beside it: {runtime}")
        block = pe.resource(RT_VERSION)
        if not block:
            faults.append("the program has no version resource")
        else:
            file_version, product_version, strings = version_info(block)
            for what, got in (("file version", file_version), ("product version", product_version),
                              ("FileVersion text", strings.get("FileVersion")),
                              ("ProductVersion text", strings.get("ProductVersion"))):
                if got != four_part:
                    faults.append(f"the version resource's {what} is {got}, not {four_part}")
            if strings.get("ProductName") != "Gryvel Idle":
                faults.append(f"the version resource's product name is {strings.get('ProductName')!r}")
    except (PeError, struct.error, ValueError) as e:
        faults.append(f"the program is not a readable PE32 file: {e}")
    return faults


def self_test(build: pathlib.Path) -> int:
    import shutil
    import tempfile

    version = project_version(build)
    name = f"gryvel-idle-{version}-win32"
    with zipfile.ZipFile(build / f"{name}.zip") as z:
        good = {m: z.read(m) for m in z.namelist()}
    exe = good[f"{name}/gryvel-idle.exe"]
    (pe,) = struct.unpack_from("<I", exe, 0x3C)
    machine_at = pe + 4
    signature_at = exe.find(struct.pack("<I", FIXED_FILE_INFO_SIGNATURE))

    def patched(at, new):
        return exe[:at] + new + exe[at + len(new):]

    spoilt = {  # what goes wrong: (the files of the zip, the version the cache names)
        "a 64-bit program": ({**good, f"{name}/gryvel-idle.exe": patched(machine_at, struct.pack("<H", 0x8664))}, version),
        "no version information": ({**good, f"{name}/gryvel-idle.exe": patched(signature_at, b"\0\0\0\0")}, version),
        "no read-me": ({m: d for m, d in good.items() if not m.endswith("README.txt")}, version),
        "a version the program does not carry": (good, "9.8.7"),
    }
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for what, (files, cache_version) in spoilt.items():
            fake = pathlib.Path(tmp) / what.replace(" ", "-")
            fake.mkdir()
            (fake / "CMakeCache.txt").write_text(f"CMAKE_PROJECT_VERSION:STATIC={cache_version}\n")
            fake_name = f"gryvel-idle-{cache_version}-win32"
            with zipfile.ZipFile(fake / f"{fake_name}.zip", "w") as z:
                for member, data in files.items():
                    z.writestr(member.replace(name, fake_name, 1), data)
            faults = check(fake)
            print(f"package self-test: {what}: {'caught: ' + '; '.join(faults) if faults else 'NOT CAUGHT'}")
            failures += not faults
            shutil.rmtree(fake)
    return 1 if failures else 0


def main(argv) -> int:
    args = argv[1:]
    if args and args[0] == "--self-test":
        return self_test(pathlib.Path(args[1])) if len(args) == 2 else 2
    if len(args) != 1:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    build = pathlib.Path(args[0])
    try:
        faults = check(build)
    except (OSError, PeError, zipfile.BadZipFile) as e:
        faults = [str(e)]
    for f in faults:
        print("package check:", f)
    if not faults:
        print(f"package check: {build}/gryvel-idle-{project_version(build)}-win32.zip is a 32-bit release with its version")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
