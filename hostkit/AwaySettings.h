#pragma once
#include <string>
#include <string_view>

#include "hostkit/platform/Platform.h"

namespace gi::hostkit {

// Whether the AFK machine starts by itself, and after how many minutes without input: the
// person's own settings (hostkit/UserSettings.h), section "afk".
//
// Earlier versions kept them in Win.ini beside the handle (section "what", keys "awaystart" and
// "awayminutes"). The first read that finds none in the settings file takes them from there,
// stores them in the settings file and, once that worked, removes the old keys; the handle's
// own key is never touched. A store that fails leaves the old keys, to be read again next time.
inline constexpr const char* kAfkSection = "afk";
inline constexpr const char* kAwayStartKey = "awaystart";
inline constexpr const char* kAwayMinutesKey = "awayminutes";
inline constexpr int kAwayMinutesDefault = 10;
inline constexpr int kAwayMinutesMin = 1;
inline constexpr int kAwayMinutesMax = 240;

struct AwaySettings {
    bool startByItself = false;
    int minutes = kAwayMinutesDefault;
};

// The minutes a person typed, within the bounds (so "0" and "-3" are 1, "1000" is 240);
// anything else ("", "ten", "2.5", "5x") means nothing and gives `fallback`.
int AwayMinutesFromText(std::string_view text, int fallback);

// Missing or unreadable values read as the defaults.
AwaySettings ReadAwaySettings(platform::Platform& platform);
platform::FileResult WriteAwaySettings(platform::Platform& platform, const AwaySettings& settings);

}  // namespace gi::hostkit
