#include "hostkit/AwaySettings.h"

#include <algorithm>

#include "hostkit/ProfileString.h"

namespace gi::hostkit {

int AwayMinutesFromText(std::string_view text, int fallback) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    if (negative) return kAwayMinutesMin;
    // Any number of digits: past the upper bound the value no longer matters, so it cannot overflow.
    long long value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
        if (value > kAwayMinutesMax) return kAwayMinutesMax;
    }
    return std::max(static_cast<int>(value), kAwayMinutesMin);
}

AwaySettings ReadAwaySettings(platform::Profile& profile, const platform::AnsiCodec& codec) {
    AwaySettings settings;
    settings.startByItself = ReadProfileString(profile, codec, kHandleSection, kAwayStartKey, kProfileFile) == "1";
    settings.minutes = AwayMinutesFromText(
        ReadProfileString(profile, codec, kHandleSection, kAwayMinutesKey, kProfileFile), kAwayMinutesDefault);
    return settings;
}

platform::FileResult WriteAwaySettings(platform::Profile& profile, const platform::AnsiCodec& codec,
                                       const AwaySettings& settings) {
    const auto ticked = StoreProfileString(profile, codec, kHandleSection, kAwayStartKey,
                                           settings.startByItself ? "1" : "0", kProfileFile);
    if (!ticked.ok) return ticked;
    return StoreProfileString(profile, codec, kHandleSection, kAwayMinutesKey,
                              std::to_string(std::clamp(settings.minutes, kAwayMinutesMin, kAwayMinutesMax)),
                              kProfileFile);
}

}  // namespace gi::hostkit
