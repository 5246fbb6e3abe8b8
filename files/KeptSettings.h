#pragma once
#include <array>
#include <bitset>
#include <initializer_list>
#include <string>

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

    const SettingValue& Value(SettingId id) const { return values_[static_cast<std::size_t>(id)]; }
    // The value of a row of that type; asking a row of another type is a fault of the caller, and
    // gives the type's empty value.
    const std::string& Text(SettingId id) const;
    bool Flag(SettingId id) const;
    int Minutes(SettingId id) const;

    // Stores `value` through WriteSetting and holds it here too, stored or not: a setting the file
    // refused still holds for the rest of the run. The handle is only stored. A value of another
    // type than the row's changes nothing.
    platform::FileResult Write(platform::Platform& platform, SettingId id, SettingValue value);

private:
    static KeptSettings ReadRows(platform::Platform& platform, const std::bitset<kSettingCount>& rows);

    std::array<SettingValue, kSettingCount> values_;
};

}  // namespace gi::files
