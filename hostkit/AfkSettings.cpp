#include "hostkit/AfkSettings.h"

#include <algorithm>

#include "hostkit/UserSettings.h"

namespace gi::hostkit {

AfkSettings ReadAfkSettings(platform::Platform& platform) {
    AfkSettings settings;
    settings.reason = ReadUserSetting(platform, kAfkSection, kReasonKey).value_or("");
    settings.respondToIms = ReadUserSetting(platform, kAfkSection, kRespondKey).value_or("") == "1";
    settings.replyPeriodMinutes = MinutesFromText(ReadUserSetting(platform, kAfkSection, kReplyPeriodKey).value_or(""),
                                                  kReplyPeriodMin, kReplyPeriodMax, kReplyPeriodDefault);
    return settings;
}

platform::FileResult WriteAfkSettings(platform::Platform& platform, const AfkSettings& settings) {
    if (auto r = WriteUserSetting(platform, kAfkSection, kReasonKey, settings.reason); !r.ok) return r;
    if (auto r = WriteUserSetting(platform, kAfkSection, kRespondKey, settings.respondToIms ? "1" : "0"); !r.ok) return r;
    return WriteUserSetting(platform, kAfkSection, kReplyPeriodKey,
                            std::to_string(std::clamp(settings.replyPeriodMinutes, kReplyPeriodMin, kReplyPeriodMax)));
}

}  // namespace gi::hostkit
