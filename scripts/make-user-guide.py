#!/usr/bin/env python3
"""Makes the user's guide that travels in the release: one HTML page and its pictures.

usage: make-user-guide.py [--allow-missing] [--version V --date D] GUIDE_MD OUT_DIR

OUT_DIR is the guide's own folder: it is emptied first.

Converts GUIDE_MD (docs/user-guide.md) with the Markdown library (Debian's python3-markdown)
into OUT_DIR/user-guide.html, and copies every picture the page shows into OUT_DIR beside it,
under the same relative path (guide/01-splash.png ...). The page needs nothing from outside the
folder: no script, no font, no style sheet to fetch. A picture the guide names that does not
exist, or a picture path that would leave the folder, stops the build with the reason; with
--allow-missing (the builds that are not released, which also make the pictures: they must build
while a picture is still to be made) a missing picture is only named.

Under the page's title go the version and its date (--version, --date: the project version and
its entry in package/CHANGES.txt) with a link to the version history (CHANGES.txt beside the page
in the zip; the guide's own links to package/CHANGES.txt are turned into that one) and a table of contents of the sections and their parts; a
link at the bottom right of the window leads back to it from anywhere on the long page.
"""
import html
import pathlib
import re
import shutil
import sys

try:
    import markdown
except ImportError:
    sys.exit("make-user-guide: the Python Markdown library is missing (Debian: python3-markdown; "
             "scripts/install-deps.sh installs it)")

STYLE = """
body { font-family: Segoe UI, Tahoma, Arial, sans-serif; max-width: 52em; margin: 2em auto;
       padding: 0 1em; line-height: 1.45; color: #1b1b1b; }
h1, h2, h3 { line-height: 1.2; }
h2 { border-bottom: 1px solid #ccc; padding-bottom: .2em; margin-top: 2em; }
pre, code { font-family: Consolas, "Courier New", monospace; }
pre { background: #f4f4f4; padding: .6em .8em; overflow-x: auto; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #bbb; padding: .3em .6em; vertical-align: top; text-align: left; }
img { max-width: 100%; border: 1px solid #ddd; margin: .4em 0; }
.version { color: #555; margin-top: -.6em; }
#contents ul { margin: .2em 0; }
#contents > div > ul { columns: 2; column-gap: 2em; }
#contents li { break-inside: avoid; }
a.to-contents { position: fixed; right: 1em; bottom: 1em; background: #fff; border: 1px solid #bbb;
                padding: .2em .6em; text-decoration: none; }
"""
CONTENTS_ID = "contents"
# The version history: beside the guide's page in the zip, in package/ beside docs/ in the sources.
CHANGES_IN_ZIP = "CHANGES.txt"
CHANGES_IN_SOURCES = "../package/CHANGES.txt"


def front_matter(body: str, toc: str, version: str, date: str) -> str:
    """The version line and the table of contents, put under the page's title."""
    lines = []
    if version:
        lines.append('<p class="version">Version %s%s (<a href="%s">what changed in each version</a>)</p>'
                     % (html.escape(version), ", " + html.escape(date) if date else "", CHANGES_IN_ZIP))
    lines.append('<nav id="%s" aria-label="Contents"><p><strong>Contents</strong></p>\n%s</nav>' % (CONTENTS_ID, toc))
    block = "\n".join(lines) + "\n"
    title_end = body.find("</h1>")
    at = title_end + len("</h1>\n") if title_end >= 0 else 0
    return (body[:at] + block + body[at:] +
            '\n<a class="to-contents" href="#%s">Contents</a>\n' % CONTENTS_ID)


def pictures(page: str) -> list:
    return sorted(set(html.unescape(src) for src in re.findall(r'<img[^>]*\bsrc="([^"]+)"', page)))


def main(argv) -> int:
    allow_missing = "--allow-missing" in argv[1:]
    args = [a for a in argv[1:] if a != "--allow-missing"]
    given = {}
    for option in ("--version", "--date"):
        if option in args:
            at = args.index(option)
            if at + 1 >= len(args):
                print(__doc__.strip().splitlines()[2], file=sys.stderr)
                return 2
            given[option] = args[at + 1]
            del args[at:at + 2]
    if len(args) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    source, out = pathlib.Path(args[0]), pathlib.Path(args[1])
    text = source.read_text(encoding="utf-8")
    converter = markdown.Markdown(extensions=["tables", "fenced_code", "toc", "sane_lists"],
                                  extension_configs={"toc": {"permalink": False, "toc_depth": "2-3"}},
                                  output_format="html")
    body = converter.convert(text)
    # The guide's links to the version history are to the sources' copy; the page's to the zip's.
    body = body.replace('href="%s"' % CHANGES_IN_SOURCES, 'href="%s"' % CHANGES_IN_ZIP)
    body = front_matter(body, converter.toc, given.get("--version", ""), given.get("--date", ""))
    title = re.search(r"^# (.+)$", text, re.M)
    title = title.group(1).strip() if title else "User's guide"
    page = ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>%s</title>\n<style>%s</style>\n</head>\n<body>\n%s\n</body>\n</html>\n"
            % (html.escape(title), STYLE, body))
    # The folder is the guide's own: what an earlier build left there (a picture since removed)
    # must not travel in the release.
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    faults = []
    for src in pictures(page):
        relative = pathlib.PurePosixPath(src)
        if relative.is_absolute() or ".." in relative.parts or ":" in src:
            faults.append("the picture %s is not inside the guide's folder" % src)
            continue
        picture = source.parent / relative
        if not picture.is_file():
            if allow_missing:
                print("make-user-guide: warning: the picture %s does not exist yet" % src, file=sys.stderr)
            else:
                faults.append("the picture %s does not exist (%s)" % (src, picture))
            continue
        (out / relative).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(picture, out / relative)
    if faults:
        for f in faults:
            print("make-user-guide:", f, file=sys.stderr)
        return 1
    (out / "user-guide.html").write_text(page, encoding="utf-8", newline="\r\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
