#include "files/SettingWrite.h"

#include <cassert>
#include <string>

#include "files/ProfileString.h"
#include "files/UserSettings.h"

namespace gi::files {

static_assert(CatalogueRow(SettingId::Handle).section == kHandleSection && CatalogueRow(SettingId::Handle).key == kHandleKey);

platform::FileResult WriteSetting(platform::Platform& platform, SettingId id, const SettingValue& value) {
    const SettingRow& row = CatalogueRow(id);
    if (value.index() != static_cast<std::size_t>(row.type)) {
        assert(false && "a value of another type than its setting's");
        return {false, "Not a value of the setting " + std::string(row.key) + "."};
    }
    if (row.file == SettingFile::WinIni) {
        // The handle is the one setting there.
        assert(id == SettingId::Handle);
        return WriteUserHandle(platform.profile, platform.codec, StoredText(row, value));
    }
    return WriteUserSetting(platform, std::string(row.section), std::string(row.key), StoredText(row, value));
}

}  // namespace gi::files
