#include "hostkit/UserSettings.h"

#include <algorithm>
#include <vector>

#include "hostkit/SettingText.h"

namespace gi::hostkit {
namespace {

// Room for the longest stored form (every byte escaped to four) and the reader's NUL.
constexpr std::uint32_t kBufferSize = kLongestSetting * 4 + 2;
// A stored form never holds a control character, so this default means "not there".
constexpr const char* kAbsent = "\x01";

}  // namespace

platform::FolderResult UserSettingsFile(platform::FileSystem& files) {
    auto folder = files.UserDataFolder();
    if (folder.ok) folder.path += std::string("\\") + kSettingsFileName;
    return folder;
}

std::optional<std::string> ReadUserSetting(platform::Platform& platform, const std::string& section,
                                           const std::string& key) {
    const auto file = UserSettingsFile(platform.files);
    if (!file.ok) return std::nullopt;
    std::vector<char> buffer(kBufferSize, '\0');
    const std::uint32_t n = platform.profile.GetPrivateProfileStringA(section, key, kAbsent, buffer.data(), kBufferSize,
                                                                     file.path);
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

int MinutesFromText(std::string_view text, int least, int most, int fallback) {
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
    if (negative) return least;
    // Any number of digits: past the upper bound the value no longer matters, so it cannot overflow.
    long long value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
        if (value > most) return most;
    }
    return std::max(static_cast<int>(value), least);
}

}  // namespace gi::hostkit
