// Compiled, never run, by cmake/CheckSettingTypes.cmake: each case is one use of the typed
// settings; GI_CASE picks it. The first cases must compile, the others must not.
#include "files/KeptSettings.h"
#include "files/SettingWrite.h"

using namespace gi;
using files::SettingId;

int Use(platform::Platform& p, files::KeptSettings& kept) {
#if GI_CASE == 0  // each type as its row's
    (void)kept.Write(p, SettingId::AfkReason, "gone");
    (void)files::WriteSetting(p, SettingId::AwayStart, true);
    return kept.Minutes(SettingId::AwayMinutes) + (kept.Flag(SettingId::AfkRespond) ? 1 : 0) +
           static_cast<int>(kept.Text(SettingId::RegularLine1).size());
#elif GI_CASE == 1  // a text read as a tick
    return kept.Flag(SettingId::AfkReason) ? 1 : 0;
#elif GI_CASE == 2  // minutes written as a tick
    return files::WriteSetting(p, SettingId::AwayMinutes, true).ok ? 1 : 0;
#elif GI_CASE == 3  // a tick written as a text
    return kept.Write(p, SettingId::AfkRespond, "1").ok ? 1 : 0;
#elif GI_CASE == 4  // minutes read as a text
    return static_cast<int>(kept.Text(SettingId::AfkReplyPeriod).size());
#endif
}
