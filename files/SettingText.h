#pragma once
#include <string>
#include <string_view>

namespace gi::files {

// A person's text as it is kept in the settings file, and back. The profile reader trims blanks
// at a value's ends, strips a pair of quotes around it, ends it at a line break, and the
// profile calls pass the system's ANSI code page, which holds few of the characters a person can
// type. So the stored form is plain printable ASCII, the same bytes on every code page:
// backslash, CR, LF and tab are written \\ \r \n \t; every other byte outside 0x20..0x7E (so
// each byte of a non-ASCII character's UTF-8) and a blank or quote at either end are written
// \xHH. Any text, every Unicode character included, reads back exactly as it was typed.
//
// Reading is lenient for a file edited by hand: a backslash not followed by one of those
// escapes is kept as it stands. A text longer than kLongestSetting bytes is kept cut to that
// many, at the end of a whole character.
inline constexpr std::size_t kLongestSetting = 4096;

std::string EscapeSetting(std::string_view text);
std::string UnescapeSetting(std::string_view stored);

}  // namespace gi::files
