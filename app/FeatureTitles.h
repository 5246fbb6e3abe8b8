#pragma once
#include <string_view>

namespace gi::app {

// What a person reads in the taskbar and the window switcher for a feature window (by its
// design name, "Form5"): the name of the menu command that opens it. Empty for other names.
std::string_view FeatureTitle(std::string_view formName);

}  // namespace gi::app
