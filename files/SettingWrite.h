#pragma once
#include <string>
#include <string_view>

#include "files/SettingsCatalogue.h"
#include "platform/Platform.h"

namespace gi::files {

// The one write every kept setting goes through: the value, in its row's stored form, to its
// row's file (settings.ini, or Win.ini for the handle, with the handle's own refusals:
// files/ProfileString.h). A write the platform refuses comes back with its reason. The setting
// is named with its type (a value of another type does not compile); minutes are brought within
// their row's bounds.
platform::FileResult WriteSetting(platform::Platform& platform, TextSetting setting, std::string_view text);
platform::FileResult WriteSetting(platform::Platform& platform, FlagSetting setting, bool ticked);
platform::FileResult WriteSetting(platform::Platform& platform, MinutesSetting setting, int minutes);
// A literal is a text: without this it would read as a tick (a pointer is a bool) and not compile.
inline platform::FileResult WriteSetting(platform::Platform& platform, TextSetting setting, const char* text) {
    return WriteSetting(platform, setting, std::string_view(text));
}

// The same for code that goes over the catalogue's rows, whatever their type (the move out of
// Win.ini, tests, benchmarks): the row's stored form as it is written (StoredText).
platform::FileResult WriteStoredSetting(platform::Platform& platform, SettingId id, const std::string& stored);

}  // namespace gi::files
