#pragma once
#include <string_view>

#include "platform/WindowSystem.h"

namespace gi::host {

// Types `text` into the host's keyword box, then a space and Enter: the host opens what it
// names. Nothing is awaited; with no keyword box nothing happens. False when the host did not
// take all three: then it opens nothing for it.
[[nodiscard]] bool Keyword(platform::WindowSystem& ws, std::string_view text);

}  // namespace gi::host
