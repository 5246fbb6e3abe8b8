#pragma once
#include <string>
#include <string_view>

#include "hostkit/platform/AnsiCodec.h"
#include "hostkit/platform/FileSystem.h"
#include "hostkit/platform/Profile.h"

namespace gi::hostkit {

// Whether the AFK machine starts by itself, and after how many minutes without input. Kept in
// the handle's section of the handle's file, under keys of their own.
inline constexpr const char* kAwayStartKey = "awaystart";
inline constexpr const char* kAwayMinutesKey = "awayminutes";
inline constexpr int kAwayMinutesDefault = 10;
inline constexpr int kAwayMinutesMin = 1;
inline constexpr int kAwayMinutesMax = 240;

struct AwaySettings {
    bool startByItself = false;
    int minutes = kAwayMinutesDefault;
};

// The minutes a person typed: a whole number, blanks around it allowed, brought within the
// bounds (so "0" and "-3" are 1, "1000" is 240); anything else ("", "ten", "2.5", "5x") means
// nothing and gives `fallback`.
int AwayMinutesFromText(std::string_view text, int fallback);

// Missing or unreadable values read as the defaults.
AwaySettings ReadAwaySettings(platform::Profile& profile, const platform::AnsiCodec& codec);
platform::FileResult WriteAwaySettings(platform::Profile& profile, const platform::AnsiCodec& codec,
                                       const AwaySettings& settings);

}  // namespace gi::hostkit
