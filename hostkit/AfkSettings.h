#pragma once
#include <string>

#include "hostkit/AwaySettings.h"
#include "hostkit/SettingsCatalogue.h"
#include "hostkit/platform/Platform.h"

namespace gi::hostkit {

// What the person typed into the AFK machine, three rows of the settings catalogue
// (hostkit/SettingsCatalogue.h), section "afk" beside the away settings: the reason (any text,
// kept exactly), "Respond to IMs", and the reply period: a person answered is not answered again
// within that many minutes.
inline constexpr const char* kReasonKey = CatalogueRow(SettingId::AfkReason).key.data();
inline constexpr const char* kRespondKey = CatalogueRow(SettingId::AfkRespond).key.data();
inline constexpr const char* kReplyPeriodKey = CatalogueRow(SettingId::AfkReplyPeriod).key.data();
inline constexpr int kReplyPeriodDefault = CatalogueRow(SettingId::AfkReplyPeriod).defaultValue;
// 0: every conversation is answered (the responder's own meaning of a period of 0).
inline constexpr int kReplyPeriodMin = CatalogueRow(SettingId::AfkReplyPeriod).least;
inline constexpr int kReplyPeriodMax = CatalogueRow(SettingId::AfkReplyPeriod).most;

struct AfkSettings {
    std::string reason;
    bool respondToIms = false;
    int replyPeriodMinutes = kReplyPeriodDefault;
};

// The AFK window's old entry points, kept for it as thin wrappers over the catalogue: read as
// KeptSettings reads them (missing values are the defaults, a period that is no number the
// default, one out of bounds the nearest bound), and stored through WriteSetting in that order,
// the first refusal returned and the rest not tried.
AfkSettings ReadAfkSettings(platform::Platform& platform);
platform::FileResult WriteAfkSettings(platform::Platform& platform, const AfkSettings& settings);

}  // namespace gi::hostkit
