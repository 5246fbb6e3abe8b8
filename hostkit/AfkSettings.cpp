/*
 * Reads the three AFK rows together and writes them back one at a time, so a refused write leaves
 * the rows before it already stored.
 */
#include "hostkit/AfkSettings.h"

#include "hostkit/KeptSettings.h"
#include "hostkit/SettingWrite.h"

namespace gi::hostkit {

AfkSettings ReadAfkSettings(platform::Platform& platform) {
    const KeptSettings kept =
        KeptSettings::Read(platform, {SettingId::AfkReason, SettingId::AfkRespond, SettingId::AfkReplyPeriod});
    // The values are positional and must follow the field order of AfkSettings: reason,
    // respondToIms, replyPeriodMinutes.
    return {kept.Text(SettingId::AfkReason), kept.Flag(SettingId::AfkRespond), kept.Minutes(SettingId::AfkReplyPeriod)};
}

platform::FileResult WriteAfkSettings(platform::Platform& platform, const AfkSettings& settings) {
    if (auto r = WriteSetting(platform, SettingId::AfkReason, settings.reason); !r.ok) return r;
    if (auto r = WriteSetting(platform, SettingId::AfkRespond, settings.respondToIms); !r.ok) return r;
    return WriteSetting(platform, SettingId::AfkReplyPeriod, settings.replyPeriodMinutes);
}

}  // namespace gi::hostkit
