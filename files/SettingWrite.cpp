#include "files/SettingWrite.h"

#include <string>

#include "files/ProfileString.h"
#include "files/UserSettings.h"

namespace gi::files {

static_assert(CatalogueRow(SettingId::Handle).section == kHandleSection && CatalogueRow(SettingId::Handle).key == kHandleKey);

// The handle is the one setting in Win.ini: the write below goes by the row's file alone.
static_assert([] {
    for (const SettingRow& row : kSettingsCatalogue)
        if (row.file == SettingFile::WinIni && row.id != SettingId::Handle) return false;
    return true;
}());

platform::FileResult WriteStoredSetting(platform::Platform& platform, SettingId id, const std::string& stored) {
    const SettingRow& row = CatalogueRow(id);
    if (row.file == SettingFile::WinIni) return WriteUserHandle(platform.profile, platform.codec, stored);
    return WriteUserSetting(platform, std::string(row.section), std::string(row.key), stored);
}

platform::FileResult WriteSetting(platform::Platform& platform, TextSetting setting, std::string_view text) {
    return WriteStoredSetting(platform, setting.id, std::string(text));
}

platform::FileResult WriteSetting(platform::Platform& platform, FlagSetting setting, bool ticked) {
    return WriteStoredSetting(platform, setting.id, StoredText(CatalogueRow(setting.id), ticked));
}

platform::FileResult WriteSetting(platform::Platform& platform, MinutesSetting setting, int minutes) {
    return WriteStoredSetting(platform, setting.id, StoredText(CatalogueRow(setting.id), minutes));
}

}  // namespace gi::files
