#pragma once
#include <array>
#include <bitset>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "files/SettingsCatalogue.h"
#include "platform/Platform.h"

namespace gi::files {

// The person's kept settings as one value: every row of settings.ini in the catalogue
// (files/SettingsCatalogue.h), read together once, at the program's start. The handle is not
// in it: other programs read and write it in Win.ini, so each use reads it afresh there
// (ReadUserHandle).
//
// Earlier versions kept the away settings in Win.ini beside the handle (section "what", keys
// "awaystart" and "awayminutes": the rows marked formerlyInWinIni). A read that finds none of
// them in settings.ini takes them from there, stores them in settings.ini and, once that worked,
// removes the old keys; the handle's own key is never touched. A store that fails leaves the old
// keys, to be read again next time; the values found there are used all the same.
class KeptSettings {
public:
    // Every setting at its default.
    KeptSettings();

    static KeptSettings Read(platform::Platform& platform);
    // Only `rows`, the others at their defaults: for a reader that needs a few (each row costs a
    // profile call on the platform). The move out of Win.ini is made when
    // `rows` holds every row marked formerlyInWinIni.
    static KeptSettings Read(platform::Platform& platform, std::initializer_list<SettingId> rows);

    // Any row's value, for code that goes over the catalogue (tests, the guide's tables).
    const SettingValue& Value(SettingId id) const { return values_[static_cast<std::size_t>(id)]; }
    // A row's value named with its type: asking a row as another type does not compile.
    const std::string& Text(TextSetting setting) const { return std::get<std::string>(Value(setting.id)); }
    bool Flag(FlagSetting setting) const { return std::get<bool>(Value(setting.id)); }
    int Minutes(MinutesSetting setting) const { return std::get<int>(Value(setting.id)); }

    // Stores the value through WriteSetting and holds it here too, stored or not: a setting the
    // file refused still holds for the rest of the run. The handle is only stored.
    platform::FileResult Write(platform::Platform& platform, TextSetting setting, std::string_view text);
    platform::FileResult Write(platform::Platform& platform, FlagSetting setting, bool ticked);
    platform::FileResult Write(platform::Platform& platform, MinutesSetting setting, int minutes);
    // A literal is a text (see WriteSetting).
    platform::FileResult Write(platform::Platform& platform, TextSetting setting, const char* text) {
        return Write(platform, setting, std::string_view(text));
    }

private:
    // Holds what a write of `id` leaves on the disk, as it reads back: minutes within their bounds.
    void Hold(SettingId id, const std::string& stored);
    static KeptSettings ReadRows(platform::Platform& platform, const std::bitset<kSettingCount>& rows);

    std::array<SettingValue, kSettingCount> values_;
};

}  // namespace gi::files
