#include "files/UserSettings.h"

#include <algorithm>
#include <vector>

#include "files/UserFolder.h"
#include "files/SettingText.h"

namespace gi::files {
namespace {

// Room for the longest stored form (every byte escaped to four) and the reader's NUL.
constexpr std::uint32_t kBufferSize = kLongestSetting * 4 + 2;
// A stored form never holds a control character, so this default means "not there".
constexpr const char* kAbsent = "\x01";

}  // namespace

platform::FolderResult UserSettingsFile(platform::FileSystem& files) { return UserFilePath(files, kSettingsFileName); }

std::optional<std::string> ReadUserSetting(platform::Platform& platform, const std::string& section,
                                           const std::string& key) {
    const auto file = UserSettingsFile(platform.files);
    if (!file.ok) return std::nullopt;
    return ReadUserSettingIn(platform.profile, file.path, section, key);
}

std::optional<std::string> ReadUserSettingIn(platform::Profile& profile, const std::string& file,
                                             const std::string& section, const std::string& key) {
    std::vector<char> buffer(kBufferSize, '\0');
    const std::uint32_t n = profile.GetPrivateProfileStringA(section, key, kAbsent, buffer.data(), kBufferSize, file);
    const std::string stored(buffer.data(), std::min(n, kBufferSize - 1));
    if (stored == kAbsent) return std::nullopt;
    return UnescapeSetting(stored);
}

platform::FileResult WriteUserSetting(platform::Platform& platform, const std::string& section,
                                      const std::string& key, const std::string& value) {
    const auto file = UserSettingsFile(platform.files);
    if (!file.ok) return {false, file.reason};
    return platform.profile.WritePrivateProfileStringA(section, key, EscapeSetting(value), file.path);
}

}  // namespace gi::files
