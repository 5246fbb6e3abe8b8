#!/usr/bin/env python3
"""Checks the downloadable release zip of a win32 build.

usage: check-package.py [--self-test] BUILD_DIR

The zip must be named after the project version (read from the build's CMake cache), hold the
program, the user's read-me, the version history (CHANGES.txt, with an entry for this version),
the user's guide (user-guide.html and the pictures it shows, in guide/) and the licences, and
nothing else. The program must be a 32-bit Windows GUI program
(PE32, machine i386) that needs no compiler runtime DLL beside it and carries a version resource
giving the same version. The file itself is read here; running it is the 32-bit Windows suite's part
(scripts/test.sh), whose end-to-end runs start the program out of this zip.

The guide is opened as a person opens it, in a real browser (headless Chromium, offline) from
the unpacked zip: every picture must load (its natural width is above 0), every link to a file
must reach a file of the zip and every link to a place in a page a heading there. The guide must
open with a table of contents, and each of its links, followed in the browser, must bring its
own heading (the same words) to the top of the window, or the page to its end. The read-me must
name the guide, and every file it names must be in the zip. A screenshot of the whole page
is kept as BUILD_DIR/package-check/user-guide.png. Prints one line per fault and exits 1 when
there is any.

--self-test spoils copies of a good zip in the ways a build could go wrong (a 64-bit program,
no version resource, another version, a missing read-me, a missing picture, a broken link, a
contents link that lands on another heading, a read-me that does not name the guide) and fails
unless the browser or the reader catches each.
"""
import html
import json
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import urllib.parse
import zipfile

GUIDE = "user-guide.html"
CHANGES = "CHANGES.txt"
EXPECTED_FILES = ("gryvel-idle.exe", "README.txt", CHANGES, "LICENSE.txt", "THIRD-PARTY-NOTICES.txt", GUIDE)
# The table of contents that make-user-guide.py puts under the title.
CONTENTS_ID = "contents"
# Flags for a browser run by root on a closed network, which must neither ask nor fetch anything.
BROWSER_FLAGS = ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--hide-scrollbars", "--disable-dev-shm-usage")
BROWSER_TIMEOUT = 120
# Written into a copy of the guide beside it: once the page and its pictures have loaded, what
# the browser made of each picture and link goes into one element that --dump-dom prints.
PROBE = """<script>
window.addEventListener("load", function () {
  var images = [], links = [], ids = [];
  for (var i = 0; i < document.images.length; i++) {
    var img = document.images[i];
    images.push({src: img.getAttribute("src"), url: img.src, complete: img.complete, width: img.naturalWidth});
  }
  for (var a of document.querySelectorAll("a[href]")) links.push({href: a.getAttribute("href"), url: a.href});
  for (var e of document.querySelectorAll("[id]")) ids.push(e.id);
  // Each link of the table of contents, followed as a person clicks it: where its target
  // stands in the window afterwards, and whether the page could scroll any further.
  var contents = [];
  var toc = document.getElementById("contents");
  var tocLinks = toc ? toc.querySelectorAll('a[href^="#"]') : [];
  for (var a of tocLinks) {
    window.scrollTo(0, 0);
    var id = decodeURIComponent(a.getAttribute("href").slice(1));
    var target = document.getElementById(id);
    a.click();
    var root = document.documentElement;
    contents.push({href: a.getAttribute("href"), text: a.textContent.trim(),
                   tag: target ? target.tagName : "", heading: target ? target.textContent.trim() : "",
                   top: target ? target.getBoundingClientRect().top : null,
                   atEnd: window.scrollY + window.innerHeight >= root.scrollHeight - 2});
  }
  window.scrollTo(0, 0);
  var out = document.createElement("pre");
  out.id = "gi-package-check";
  out.textContent = JSON.stringify({images: images, links: links, ids: ids, contents: toc ? contents : null,
                                    height: document.documentElement.scrollHeight});
  document.body.appendChild(out);
});
</script>
"""
MACHINE_I386 = 0x14C
PE32_MAGIC = 0x10B
SUBSYSTEM_WINDOWS_GUI = 2
RT_VERSION = 16
# What the program itself writes into the user's own folder, which the read-me names.
USER_FILES = ("crash report.txt",)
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


def guide_pictures(page: str) -> list:
    """The pictures a page shows, as written in it (relative to the page)."""
    return sorted({html.unescape(src) for src in re.findall(r'<img[^>]*\bsrc="([^"]+)"', page)})


def browser() -> str:
    for candidate in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(candidate)
        if found:
            return found
    return ""


def run_browser(exe: str, profile: pathlib.Path, *args: str) -> subprocess.CompletedProcess:
    """One headless run with a fresh profile; its output as text."""
    return subprocess.run([exe, *BROWSER_FLAGS, f"--user-data-dir={profile}", *args], capture_output=True,
                          text=True, errors="replace", timeout=BROWSER_TIMEOUT, stdin=subprocess.DEVNULL)


def browser_check(archive: pathlib.Path, name: str, artifacts: pathlib.Path) -> list:
    """Opens the zip's guide in a headless browser: the pictures, the links, a screenshot."""
    exe = browser()
    if not exe:
        return ["no headless browser (Debian's chromium) to open the user's guide with"]
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        unpacked = tmp / "unpacked"
        with zipfile.ZipFile(archive) as z:
            for member in z.namelist():
                target = (unpacked / member).resolve()
                if not str(target).startswith(str(unpacked.resolve()) + "/"):
                    return [f"the zip's member {member} would be unpacked outside its folder"]
            z.extractall(unpacked)
        folder = (unpacked / name).resolve()
        page = folder / GUIDE
        text = page.read_text(encoding="utf-8", errors="replace")
        probe = folder / "gi-package-check.html"
        at = text.lower().rfind("</body>")
        probe.write_text((text[:at] + PROBE + text[at:]) if at >= 0 else text + PROBE, encoding="utf-8")
        try:
            run = run_browser(exe, tmp / "profile-dom", "--virtual-time-budget=10000", "--dump-dom", probe.as_uri())
        except subprocess.TimeoutExpired:
            return [f"the browser did not open the user's guide within {BROWSER_TIMEOUT} s"]
        found = re.search(r'<pre id="gi-package-check">(.*?)</pre>', run.stdout, re.S)
        if not found:
            tail = run.stderr.strip().splitlines()[-3:]
            return [f"the browser did not load the user's guide (exit status {run.returncode}): {tail}"]
        seen = json.loads(html.unescape(found.group(1)))
        probe.unlink()
        if not seen["images"]:
            faults.append("the user's guide shows no picture")
        for img in seen["images"]:
            if not img["complete"] or img["width"] <= 0:
                faults.append(f"the guide's picture {img['src']} does not load in the browser")
        faults += contents_faults(seen.get("contents"))
        ids = set(seen["ids"])
        for link in seen["links"]:
            url = urllib.parse.urlsplit(link["url"])
            if url.scheme != "file":
                print(f"package check: the guide links outside the zip (not followed): {link['href']}")
                continue
            target = pathlib.Path(urllib.parse.unquote(url.path)).resolve()
            if target == probe.resolve():
                target = page.resolve()
            if folder not in target.parents or not target.is_file():
                faults.append(f"the guide's link {link['href']} leads to no file of the zip")
            elif url.fragment and target == page.resolve() and urllib.parse.unquote(url.fragment) not in ids:
                faults.append(f"the guide's link {link['href']} leads to no place in the page")
        # The page as a person sees it, whole: kept beside the build as evidence.
        artifacts.mkdir(parents=True, exist_ok=True)
        shot = artifacts / "user-guide.png"
        shot.unlink(missing_ok=True)
        height = max(600, min(int(seen.get("height") or 0) + 40, 30000))
        try:
            run_browser(exe, tmp / "profile-shot", f"--window-size=1000,{height}", f"--screenshot={shot}",
                        "--virtual-time-budget=10000", page.as_uri())
        except subprocess.TimeoutExpired:
            pass
        if not shot.is_file() or shot.stat().st_size == 0:
            faults.append("the browser made no screenshot of the user's guide")
        else:
            print(f"package check: the user's guide as the browser shows it: {shot}")
    return faults


def contents_faults(contents) -> list:
    """What is wrong with the table of contents as the browser followed it."""
    if contents is None:
        return ["the user's guide has no table of contents"]
    if not contents:
        return ["the user's guide's table of contents has no link"]
    faults = []
    for link in contents:
        where = f"the contents link {link['href']} ({link['text']!r})"
        if not link["tag"]:
            faults.append(f"{where} leads to no place in the page")
        elif link["tag"] not in ("H2", "H3"):
            faults.append(f"{where} lands on a {link['tag'].lower()}, not a heading")
        elif link["heading"] != link["text"]:
            faults.append(f"{where} lands on the heading {link['heading']!r}")
        elif abs(link["top"]) > 2 and not link["atEnd"]:
            faults.append(f"{where} leaves its heading {link['top']:.0f} pixels from the top of the window")
    return faults


def check(build: pathlib.Path, artifacts: pathlib.Path = None) -> list:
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
        page = z.read(f"{name}/{GUIDE}").decode("utf-8", "replace") if f"{name}/{GUIDE}" in members else ""
        shown = {f"{name}/{p}" for p in guide_pictures(page)}
        for picture in sorted(shown - members):
            faults.append(f"the zip lacks {picture}, a picture the guide shows")
        release = {name} | {f"{name}/{w}" for w in EXPECTED_FILES} | shown
        folders = {m.rsplit("/", 1)[0] for m in release}
        extra = sorted(m for m in members if m.rstrip("/") not in release | folders)
        if extra:
            faults.append(f"the zip holds more than the release: {extra}")
        if f"{name}/gryvel-idle.exe" not in members:
            return faults
        exe = z.read(f"{name}/gryvel-idle.exe")
        readme = z.read(f"{name}/README.txt").decode("utf-8", "replace") if f"{name}/README.txt" in members else ""
        changes = z.read(f"{name}/{CHANGES}").decode("utf-8", "replace") if f"{name}/{CHANGES}" in members else ""
    if readme and version not in readme:
        faults.append(f"the read-me does not give the version {version}")
    if changes and not re.search(rf"^{re.escape(version)}[ \t]+\d{{4}}-\d\d-\d\d\r?$", changes, re.M):
        faults.append(f"{CHANGES} has no entry for the version {version}")
    if readme:
        if GUIDE not in readme:
            faults.append(f"the read-me does not point to the user's guide ({GUIDE})")
        # The files the program writes into the user's own folder are named too, never shipped.
        shipped = readme
        for own in USER_FILES:
            shipped = shipped.replace(own, "")
        for named in sorted(set(re.findall(r"[\w.-]+\.(?:html|txt|exe|png)\b", shipped))):
            if not any(m == f"{name}/{named}" or m.endswith(f"/{named}") for m in members):
                faults.append(f"the read-me names {named}, which is not in the zip")
    if page:
        faults += browser_check(archive, name, artifacts or build / "package-check")
    # A program built to crash when a test asks it to (GI_CRASH_TEST) is never released.
    if b"GI_PLANT_CRASH" in exe:
        faults.append("the program is built with the test switch GI_CRASH_TEST (it reads GI_PLANT_CRASH)")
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
            # The numbers have four parts by the resource's format; the texts a person reads
            # give the version as the read-me and the zip's name do.
            for what, got, wanted in (("file version", file_version, four_part),
                                      ("product version", product_version, four_part),
                                      ("FileVersion text", strings.get("FileVersion"), version),
                                      ("ProductVersion text", strings.get("ProductVersion"), version)):
                if got != wanted:
                    faults.append(f"the version resource's {what} is {got}, not {wanted}")
            if strings.get("ProductName") != "Gryvel Idle":
                faults.append(f"the version resource's product name is {strings.get('ProductName')!r}")
    except (PeError, struct.error, ValueError) as e:
        faults.append(f"the program is not a readable PE32 file: {e}")
    return faults


def self_test(build: pathlib.Path) -> int:
    version = project_version(build)
    name = f"gryvel-idle-{version}-win32"
    with zipfile.ZipFile(build / f"{name}.zip") as z:
        good = {m: z.read(m) for m in z.namelist()}
    exe = good[f"{name}/gryvel-idle.exe"]
    (pe,) = struct.unpack_from("<I", exe, 0x3C)
    machine_at = pe + 4
    signature_at = exe.find(struct.pack("<I", FIXED_FILE_INFO_SIGNATURE))
    page_member = f"{name}/{GUIDE}"
    page = good[page_member].decode("utf-8")
    pictures = [f"{name}/{p}" for p in guide_pictures(page)]
    readme_member = f"{name}/README.txt"

    def patched(at, new):
        return exe[:at] + new + exe[at + len(new):]

    def with_page(extra_html):
        return {**good, page_member: page.replace("</body>", extra_html + "</body>").encode("utf-8")}

    # what goes wrong: (the files of the zip, the version the cache names, what the fault must say)
    spoilt = {
        "a 64-bit program": ({**good, f"{name}/gryvel-idle.exe": patched(machine_at, struct.pack("<H", 0x8664))},
                             version, "machine"),
        "no version information": ({**good, f"{name}/gryvel-idle.exe": patched(signature_at, b"\0\0\0\0")},
                                   version, "version resource"),
        "no read-me": ({m: d for m, d in good.items() if m != readme_member}, version, "lacks"),
        "a program built with the crash test switch": (
            {**good, f"{name}/gryvel-idle.exe": good[f"{name}/gryvel-idle.exe"] + b"GI_PLANT_CRASH\0"}, version,
            "GI_CRASH_TEST"),
        "a version the program does not carry": (good, "9.8.7", "not 9.8.7"),
        # The browser, not the listing, must see these.
        "a missing picture": ({m: d for m, d in good.items() if m != pictures[0]}, version,
                              "does not load in the browser"),
        "a picture that is no picture": ({**good, pictures[-1]: b"not a picture"}, version,
                                         "does not load in the browser"),
        "a link to a file the zip lacks": (with_page('<a href="guide/nothing-here.html">x</a>'), version,
                                           "leads to no file"),
        "a link to a place the page lacks": (with_page('<a href="#no-such-heading">x</a>'), version,
                                             "leads to no place"),
        "a contents link that lands on another heading": (
            {**good, page_member: re.sub(r'(<nav id="contents".*?<a href=")#[^"]+', r"\1#" + CONTENTS_ID, page,
                                         count=1, flags=re.S).encode("utf-8")}, version, "contents link"),
        "no version history": ({m: d for m, d in good.items() if m != f"{name}/{CHANGES}"}, version, "lacks"),
        "a read-me that does not point to the guide": (
            {**good, readme_member: good[readme_member].replace(GUIDE.encode(), b"the guide")}, version,
            "does not point to the user's guide"),
    }
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        artifacts = pathlib.Path(tmp) / "artifacts"
        base = check(build, artifacts)  # a spoilt zip caught only by a fault of the good one proves nothing
        print(f"package self-test: the good zip: {'; '.join(base) if base else 'no fault'}")
        failures += bool(base)
        for what, (files, cache_version, expected) in spoilt.items():
            fake = pathlib.Path(tmp) / what.replace(" ", "-")
            fake.mkdir()
            (fake / "CMakeCache.txt").write_text(f"CMAKE_PROJECT_VERSION:STATIC={cache_version}\n")
            fake_name = f"gryvel-idle-{cache_version}-win32"
            with zipfile.ZipFile(fake / f"{fake_name}.zip", "w") as z:
                for member, data in files.items():
                    z.writestr(member.replace(name, fake_name, 1), data)
            faults = check(fake, artifacts)
            caught = any(expected in f for f in faults)
            print(f"package self-test: {what}: {'caught: ' + '; '.join(faults) if caught else 'NOT CAUGHT ' + repr(faults)}")
            failures += not caught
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
