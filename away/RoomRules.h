#pragma once
#include <string>
#include <string_view>

namespace gi::away {

// A line of the room is a message left for the away user when it begins with "/msg " in any
// letter case: the five characters and nothing else decide, and the rest may be anything (empty,
// any script). A blank before the slash, or "/msg" without its blank, is chat.
bool IsAwayMessage(std::string_view said);

// The line names the user: the handle appears in it as a word, compared as screen names are
// (letters in any case, blanks not counted, inside the handle or the line). A word ends where a
// letter or digit does not follow; a byte of a multi-byte letter counts as a letter, so a handle
// inside a longer word of any script is no mention. An empty handle names nobody.
bool NamesHandle(std::string_view said, std::string_view handle);

// A line as the room shows it: markup tags taken out (an unclosed "<" is kept with what follows
// it) and blanks at both ends trimmed.
std::string VisibleText(std::string_view line);

// A program's line, not a person's: its visible text begins with one of the ornaments every
// automatic line of this program (and of another copy of it) begins with.
bool IsAutomaticLine(std::string_view said);

}  // namespace gi::away
