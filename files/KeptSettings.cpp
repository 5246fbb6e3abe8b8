#include "files/KeptSettings.h"

#include <optional>

#include "files/ProfileString.h"
#include "files/SettingWrite.h"
#include "files/UserSettings.h"

namespace gi::files {
namespace {

bool InSettingsFile(const SettingRow& row) { return row.file == SettingFile::UserSettings; }

// The settings where earlier versions kept them, if they are there, moved to the settings file;
// the values found there are the ones read, stored or not.
void MoveFromTheOldPlace(platform::Platform& platform, std::array<SettingValue, kSettingCount>& values) {
    std::array<std::optional<std::string>, kSettingCount> old;
    bool any = false;
    for (const SettingRow& row : kSettingsCatalogue) {
        if (!row.formerlyInWinIni) continue;
        std::string value = ReadProfileString(platform.profile, platform.codec, kHandleSection, std::string(row.key),
                                              kProfileFile);
        if (value.empty()) continue;
        old[static_cast<std::size_t>(row.id)] = std::move(value);
        any = true;
    }
    if (!any) return;
    bool stored = true;
    for (const SettingRow& row : kSettingsCatalogue) {
        if (!row.formerlyInWinIni) continue;
        auto& value = values[static_cast<std::size_t>(row.id)];
        value = ValueFromStored(row, old[static_cast<std::size_t>(row.id)]);
        // The first refusal ends the move: the old keys stay, and the next read moves them all.
        stored = stored && WriteStoredSetting(platform, row.id, StoredText(row, value)).ok;
    }
    if (stored)
        for (const SettingRow& row : kSettingsCatalogue)
            if (row.formerlyInWinIni)
                platform.profile.DeletePrivateProfileKeyA(kHandleSection, std::string(row.key), kProfileFile);
}

}  // namespace

KeptSettings::KeptSettings() {
    for (const SettingRow& row : kSettingsCatalogue) values_[static_cast<std::size_t>(row.id)] = DefaultValue(row);
}

KeptSettings KeptSettings::Read(platform::Platform& platform) {
    return ReadRows(platform, std::bitset<kSettingCount>().set());
}

KeptSettings KeptSettings::Read(platform::Platform& platform, std::initializer_list<SettingId> rows) {
    std::bitset<kSettingCount> wanted;
    for (const SettingId id : rows) wanted.set(static_cast<std::size_t>(id));
    return ReadRows(platform, wanted);
}

KeptSettings KeptSettings::ReadRows(platform::Platform& platform, const std::bitset<kSettingCount>& rows) {
    KeptSettings kept;
    // The user's folder is asked for once: on the platform that costs more than a setting's read.
    const auto file = UserSettingsFile(platform.files);
    bool allFormerlyInWinIni = true, anyStoredHere = false;
    for (const SettingRow& row : kSettingsCatalogue) {
        const bool wanted = rows.test(static_cast<std::size_t>(row.id));
        if (row.formerlyInWinIni) allFormerlyInWinIni = allFormerlyInWinIni && wanted;
        if (!wanted || !InSettingsFile(row)) continue;
        std::optional<std::string> stored;
        if (file.ok) stored = ReadUserSettingIn(platform.profile, file.path, std::string(row.section), std::string(row.key));
        anyStoredHere = anyStoredHere || (row.formerlyInWinIni && stored);
        kept.values_[static_cast<std::size_t>(row.id)] = ValueFromStored(row, stored);
    }
    if (allFormerlyInWinIni && !anyStoredHere) MoveFromTheOldPlace(platform, kept.values_);
    return kept;
}

void KeptSettings::Hold(SettingId id, const std::string& stored) {
    const SettingRow& row = CatalogueRow(id);
    if (InSettingsFile(row)) values_[static_cast<std::size_t>(id)] = ValueFromStored(row, stored);
}

platform::FileResult KeptSettings::Write(platform::Platform& platform, TextSetting setting, std::string_view text) {
    Hold(setting.id, std::string(text));
    return WriteSetting(platform, setting, text);
}

platform::FileResult KeptSettings::Write(platform::Platform& platform, FlagSetting setting, bool ticked) {
    Hold(setting.id, StoredText(CatalogueRow(setting.id), ticked));
    return WriteSetting(platform, setting, ticked);
}

platform::FileResult KeptSettings::Write(platform::Platform& platform, MinutesSetting setting, int minutes) {
    Hold(setting.id, StoredText(CatalogueRow(setting.id), minutes));
    return WriteSetting(platform, setting, minutes);
}

}  // namespace gi::files
