#pragma once
#include "files/SettingsCatalogue.h"
#include "platform/Platform.h"

namespace gi::files {

// The one function every write of a kept setting goes through: the value, in its row's stored
// form, to its row's file (settings.ini, or Win.ini for the handle, with the handle's own
// refusals: files/ProfileString.h). A write the platform refuses comes back with its reason; a
// value of another type than its row's is a fault of the caller and is refused, nothing written.
platform::FileResult WriteSetting(platform::Platform& platform, SettingId id, const SettingValue& value);

}  // namespace gi::files
