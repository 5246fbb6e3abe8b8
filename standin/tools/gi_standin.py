#!/usr/bin/env python3
"""The stand-in host's two files, from Python: the control file (commands in) and the
transcript file (records out). Standard library only.

Transcript record, one per line:
    <unix time: seconds.milliseconds> TAB <kind> TAB <caption> TAB <data>
caption and data are the host's 8-bit (ANSI, Windows-1252 here) bytes, escaped: printable
ASCII stands for itself, backslash/TAB/CR/LF are \\\\ \\t \\r \\n, any other byte is \\xHH.

Control line: <verb> TAB <arg> TAB <arg>..., each field escaped the same way; arguments are
UTF-8 text, which the host converts to its ANSI code page.

Command line:
    gi_standin.py follow TRANSCRIPT      print the records readably as they arrive (until quit or Ctrl-C)
    gi_standin.py show TRANSCRIPT        print the records readably
    gi_standin.py send CONTROL VERB [ARG...]   append one command
"""
import os
import sys
import time
from typing import Callable, List, NamedTuple, Optional

ANSI = "cp1252"  # the host's code page under Wine with an English locale


class Record(NamedTuple):
    time: float     # unix time, seconds
    kind: str       # see standin/README.md: ready, say, settext.<box>, open, close, icon, ...
    caption: bytes  # the document's caption, as the host holds it
    data: bytes     # exact bytes (a room line is b"<name>:\t<text>")

    def text(self) -> str:
        return to_text(self.data)


def to_text(ansi: bytes) -> str:
    return ansi.decode(ANSI, errors="backslashreplace")


def escape(data: bytes) -> str:
    out = []
    for b in data:
        if b == 0x5C:
            out.append("\\\\")
        elif b == 0x09:
            out.append("\\t")
        elif b == 0x0D:
            out.append("\\r")
        elif b == 0x0A:
            out.append("\\n")
        elif 0x20 <= b < 0x7F:
            out.append(chr(b))
        else:
            out.append("\\x%02X" % b)
    return "".join(out)


def unescape(text: str) -> bytes:
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out += c.encode("latin-1")
            i += 1
            continue
        nxt = text[i + 1:i + 2]
        if nxt in ("\\", "t", "r", "n"):
            out += {"\\": b"\\", "t": b"\t", "r": b"\r", "n": b"\n"}[nxt]
            i += 2
        elif nxt == "x" and len(text) >= i + 4:
            out.append(int(text[i + 2:i + 4], 16))
            i += 4
        else:
            raise ValueError("bad escape in %r" % text)
    return bytes(out)


def parse_record(line: str) -> Optional[Record]:
    fields = line.rstrip("\r\n").split("\t")
    if len(fields) != 4 or not fields[1]:
        return None
    try:
        return Record(float(fields[0]), fields[1], unescape(fields[2]), unescape(fields[3]))
    except ValueError:
        return None


def read_records(path) -> List[Record]:
    """Every complete record in the transcript file (none when it does not exist yet)."""
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except FileNotFoundError:
        return []
    text = raw.decode("ascii", errors="replace")
    complete = text[:text.rfind("\n") + 1]
    return [r for r in map(parse_record, complete.splitlines()) if r is not None]


def format_command(verb: str, *args: str) -> str:
    fields = [verb] + [str(a) for a in args]
    return "\t".join(escape(f.encode("utf-8")) for f in fields)


def send_command(control_path, verb: str, *args: str) -> None:
    with open(control_path, "ab") as f:
        f.write((format_command(verb, *args) + "\n").encode("ascii"))


def wait_for(path, match: Callable[[Record], bool], timeout: float, start: int = 0) -> Record:
    """The first record at index `start` or later that `match` accepts; TimeoutError after `timeout` s."""
    deadline = time.monotonic() + timeout
    while True:
        records = read_records(path)
        for r in records[start:]:
            if match(r):
                return r
        if time.monotonic() >= deadline:
            raise TimeoutError("no matching record in %s within %.1f s" % (path, timeout))
        time.sleep(0.02)


def readable(r: Record) -> str:
    stamp = time.strftime("%H:%M:%S", time.localtime(r.time)) + ".%03d" % int(r.time * 1000 % 1000)
    caption = to_text(r.caption)
    if r.kind == "say":
        name, _, said = r.data.partition(b"\t")
        return "%s [%s] %s %s" % (stamp, caption, to_text(name), to_text(said))
    where = " [%s]" % caption if caption else ""
    return "%s %s%s %s" % (stamp, r.kind, where, to_text(r.data).replace("\t", "\\t"))


def follow(path, out=sys.stdout) -> None:
    """Prints records as they arrive, until the host's quit record."""
    seen = 0
    while True:
        records = read_records(path)
        for r in records[seen:]:
            print(readable(r), file=out, flush=True)
            if r.kind == "quit":
                return
        seen = len(records)
        time.sleep(0.1)


def main(argv: List[str]) -> int:
    if len(argv) >= 2 and argv[0] == "follow":
        try:
            follow(argv[1])
        except KeyboardInterrupt:
            pass
        return 0
    if len(argv) >= 2 and argv[0] == "show":
        for r in read_records(argv[1]):
            print(readable(r))
        return 0
    if len(argv) >= 3 and argv[0] == "send":
        send_command(argv[1], argv[2], *argv[3:])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
