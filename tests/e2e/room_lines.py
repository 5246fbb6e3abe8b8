"""What the program says in the room, byte for byte as the stand-in records it (Windows-1252):
one place for the end-to-end tests to read them from."""

FONT = b'<font face="Arial Narrow"'  # the font tag; every body begins with the ">" that closes it
HEAD = b"\xb8\x95\xb0\xaf\xb0\x95\xb8"  # the heading ornament
FOLLOW = b"\xba\xbb\xb8\x5f\xb8\xbb\xba"  # the follow ornament
CREDIT = FONT + b">" + HEAD + b"  Gryv\xebl Idle By MoRV"
AFK_OFF = FONT + b">" + HEAD + b"  Gryv\xebl AFK Machine Off"


def afk_start(handle: str) -> list:
    """The three lines Start says, for a stored handle."""
    name = handle.encode("cp1252")
    return [FONT + b">" + HEAD + b"  Gryv\xebl AFK Machine",
            FONT + b">" + FOLLOW + b" " + name + b" is AFK because",
            FONT + b">Type /msg and a short message to leave " + name + b" a message"]


def away_reply(reason: str) -> bytes:
    """The automatic answer to an instant message."""
    return b"This is an Automated Message, I am currently away from the keyboard. Reason: " + reason.encode("cp1252")
