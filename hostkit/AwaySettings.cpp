/*
 * Passes the away settings between the AFK window's struct and the settings catalogue, holding no
 * state and leaving bounds and storage to the shared helpers.
 */
#include "hostkit/AwaySettings.h"

#include "hostkit/KeptSettings.h"
#include "hostkit/SettingWrite.h"

namespace gi::hostkit {

int AwayMinutesFromText(std::string_view text, int fallback) {
    return MinutesFromText(text, SettingId::AwayMinutes, fallback);
}

AwaySettings ReadAwaySettings(platform::Platform& platform) {
    const KeptSettings kept = KeptSettings::Read(platform, {SettingId::AwayStart, SettingId::AwayMinutes});
    return {kept.Flag(SettingId::AwayStart), kept.Minutes(SettingId::AwayMinutes)};
}

platform::FileResult WriteAwaySettings(platform::Platform& platform, const AwaySettings& settings) {
    // Nothing here undoes the tick when the minutes are then refused, so a failed result can mean
    // half was stored.
    if (auto r = WriteSetting(platform, SettingId::AwayStart, settings.startByItself); !r.ok) return r;
    return WriteSetting(platform, SettingId::AwayMinutes, settings.minutes);
}

}  // namespace gi::hostkit
