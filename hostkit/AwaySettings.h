#pragma once
#include <string>
#include <string_view>

#include "hostkit/SettingsCatalogue.h"
#include "hostkit/platform/Platform.h"

namespace gi::hostkit {

// Whether the AFK machine starts by itself, and after how many minutes without input: two rows
// of the settings catalogue (hostkit/SettingsCatalogue.h), section "afk", moved out of Win.ini
// once by the read (hostkit/KeptSettings.h).
inline constexpr const char* kAfkSection = CatalogueRow(SettingId::AwayStart).section.data();
inline constexpr const char* kAwayStartKey = CatalogueRow(SettingId::AwayStart).key.data();
inline constexpr const char* kAwayMinutesKey = CatalogueRow(SettingId::AwayMinutes).key.data();
inline constexpr int kAwayMinutesDefault = CatalogueRow(SettingId::AwayMinutes).defaultValue;
inline constexpr int kAwayMinutesMin = CatalogueRow(SettingId::AwayMinutes).least;
inline constexpr int kAwayMinutesMax = CatalogueRow(SettingId::AwayMinutes).most;

struct AwaySettings {
    bool startByItself = false;
    int minutes = kAwayMinutesDefault;
};

// The AFK window's old entry points, kept for it as thin wrappers over the catalogue: the
// minutes box as MinutesFromText reads it within the away bounds (so "0" and "-3" are 1, "1000"
// is 240, "" or "ten" `fallback`); the two settings read as KeptSettings reads them (the move out
// of Win.ini included), and stored through WriteSetting, the tick first, the first refusal
// returned and the rest not tried.
int AwayMinutesFromText(std::string_view text, int fallback);
AwaySettings ReadAwaySettings(platform::Platform& platform);
platform::FileResult WriteAwaySettings(platform::Platform& platform, const AwaySettings& settings);

}  // namespace gi::hostkit
