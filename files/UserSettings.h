#pragma once
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace gi::files {

// The person's own settings: "settings.ini" in the user's own application-data folder (never
// Win.ini, which all programs share, nor the program's folder), read and written through the
// profile calls, each value in the stored form of files/SettingText.h. Only the handle stays
// where it always was (Win.ini, section "what", key "what"), for the programs that read it there.
inline constexpr const char* kSettingsFileName = "settings.ini";

// The settings file's path; not ok (with the reason) when the user's folder cannot be had.
platform::FolderResult UserSettingsFile(platform::FileSystem& files);

// A setting as the person typed it; nothing when it was never stored (or there is no folder).
std::optional<std::string> ReadUserSetting(platform::Platform& platform, const std::string& section,
                                           const std::string& key);
// The same from the settings file at `file` (UserSettingsFile's path): for a reader of many, which
// asks the platform for the user's folder once.
std::optional<std::string> ReadUserSettingIn(platform::Profile& profile, const std::string& file,
                                             const std::string& section, const std::string& key);
platform::FileResult WriteUserSetting(platform::Platform& platform, const std::string& section,
                                      const std::string& key, const std::string& value);

}  // namespace gi::files
