#include "hostkit/AwaySettings.h"

#include <algorithm>
#include <optional>

#include "hostkit/ProfileString.h"
#include "hostkit/UserSettings.h"

namespace gi::hostkit {
namespace {

AwaySettings FromTexts(const std::optional<std::string>& start, const std::optional<std::string>& minutes) {
    AwaySettings settings;
    settings.startByItself = start && *start == "1";
    settings.minutes = AwayMinutesFromText(minutes.value_or(""), kAwayMinutesDefault);
    return settings;
}

// The settings where earlier versions kept them, if they are there, moved to the settings file.
std::optional<AwaySettings> MoveFromTheOldPlace(platform::Platform& platform) {
    const auto old = [&](const char* key) -> std::optional<std::string> {
        std::string value = ReadProfileString(platform.profile, platform.codec, kHandleSection, key, kProfileFile);
        if (value.empty()) return std::nullopt;
        return value;
    };
    const auto start = old(kAwayStartKey), minutes = old(kAwayMinutesKey);
    if (!start && !minutes) return std::nullopt;
    const AwaySettings settings = FromTexts(start, minutes);
    if (WriteAwaySettings(platform, settings).ok) {
        platform.profile.DeletePrivateProfileKeyA(kHandleSection, kAwayStartKey, kProfileFile);
        platform.profile.DeletePrivateProfileKeyA(kHandleSection, kAwayMinutesKey, kProfileFile);
    }
    return settings;
}

}  // namespace

int AwayMinutesFromText(std::string_view text, int fallback) {
    return MinutesFromText(text, kAwayMinutesMin, kAwayMinutesMax, fallback);
}

AwaySettings ReadAwaySettings(platform::Platform& platform) {
    const auto start = ReadUserSetting(platform, kAfkSection, kAwayStartKey);
    const auto minutes = ReadUserSetting(platform, kAfkSection, kAwayMinutesKey);
    if (!start && !minutes) {
        if (auto moved = MoveFromTheOldPlace(platform)) return *moved;
    }
    return FromTexts(start, minutes);
}

platform::FileResult WriteAwaySettings(platform::Platform& platform, const AwaySettings& settings) {
    const auto ticked = WriteUserSetting(platform, kAfkSection, kAwayStartKey, settings.startByItself ? "1" : "0");
    if (!ticked.ok) return ticked;
    return WriteUserSetting(platform, kAfkSection, kAwayMinutesKey,
                            std::to_string(std::clamp(settings.minutes, kAwayMinutesMin, kAwayMinutesMax)));
}

}  // namespace gi::hostkit
