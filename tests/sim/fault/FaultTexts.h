#pragma once
#include <string>

#include "fault/Prng.h"

namespace gi::testing::fault {

// What people type and say: mostly ordinary, sometimes hostile (very long, control characters
// and NULs, broken UTF-8, characters outside the code page, markup, line breaks, wildcard
// trouble, lines that look like the program's own).
std::string OrdinaryText(Prng& rng);
std::string HostileText(Prng& rng);
// Ordinary three times in four.
std::string AnyText(Prng& rng);
// A screen name: ordinary, or hostile (blanks, tabs, line breaks, a colon, very long).
std::string ScreenName(Prng& rng);
// A handle the person types: their own screen name mostly, else one no one else in the room has
// (hostile: "=", ";", "[", line breaks, very long, empty).
std::string HandleText(Prng& rng);
// A file name to save to: plain, in a folder that is not there, reserved, too long, invalid.
std::string SaveName(Prng& rng);

}  // namespace gi::testing::fault
