#pragma once
#include <string>

#include "hostkit/AwaySettings.h"
#include "hostkit/platform/Platform.h"

namespace gi::hostkit {

// What the person typed into the AFK machine, kept between runs in their own settings
// (hostkit/UserSettings.h), section "afk" beside the away settings: the reason (any text, kept
// exactly), "Respond to IMs", and the reply period: a person answered is not answered again
// within that many minutes.
inline constexpr const char* kReasonKey = "reason";
inline constexpr const char* kRespondKey = "respond";
inline constexpr const char* kReplyPeriodKey = "replyperiod";
inline constexpr int kReplyPeriodDefault = 10;
// 0: every conversation is answered (the responder's own meaning of a period of 0).
inline constexpr int kReplyPeriodMin = 0;
inline constexpr int kReplyPeriodMax = 24 * 60;

struct AfkSettings {
    std::string reason;
    bool respondToIms = false;
    int replyPeriodMinutes = kReplyPeriodDefault;
};

// Missing values read as the defaults; a period that is no number reads as the default, one
// out of bounds as the nearest bound.
AfkSettings ReadAfkSettings(platform::Platform& platform);
// Stores all three; the first refusal is returned and the rest is not tried.
platform::FileResult WriteAfkSettings(platform::Platform& platform, const AfkSettings& settings);

}  // namespace gi::hostkit
